#pragma once
// A picture cut from a texture: the rectangle in pixels, the pivot (in 0..1 of the rectangle) it is
// placed by, how many pixels make one world unit, and a border in pixels (left, bottom, right, top)
// that nine-sliced UI images keep unstretched. Packaged pictures load as sprites; a description beside
// one ("textures/button.sprite.json": {"rect": [x, y, w, h], "border": [l, b, r, t], "pivot": [0.5,
// 0.5], "pixelsPerUnit": 100}) cuts it, else the sprite is the whole picture.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Texture;

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // The whole texture when `rect` is empty; the rectangle is kept inside the texture and the border
    // inside the rectangle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    // A packaged sprite by resource path ("textures/button"); null when there is no such picture.
    static std::shared_ptr<Sprite> Load(std::string_view path);

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    const Rect& textureRect() const { return _rect; }
    const Vector4& border() const { return _border; }
    const Vector2& pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units.
    Vector2 size() const;
    // The texture coordinates of the rectangle.
    Rect uvRect() const;
    // Texture coordinates of the rectangle and of the area inside the border: (u min, v min, u max, v max).
    Vector4 outerUV() const;
    Vector4 innerUV() const;

private:
    std::string _name;
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
};

} // namespace Engine
