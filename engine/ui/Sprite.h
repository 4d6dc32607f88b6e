#pragma once
// A part of a texture drawn by images: its rectangle of the texture in pixels, a border in pixels
// (left, bottom, right, top) that nine-slicing keeps unstretched, a pivot and how many pixels make one
// unit. Packaged sprites are PNG files under content/textures with an optional description beside them
// ("textures/button.sprite.json": {"rect": [x, y, w, h], "border": [l, b, r, t], "pivot": [0.5, 0.5],
// "pixelsPerUnit": 100}); without one the sprite is the whole picture.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Texture;

class Sprite {
public:
    // A sprite of `rect` (pixels, clamped to the texture) with a pivot in 0..1 of the rectangle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          const Vector4& border = {});
    // A packaged sprite by resource path ("textures/button"); null when there is no such picture.
    static std::shared_ptr<Sprite> Load(std::string_view path);

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    const Rect& textureRect() const { return _rect; }
    const Vector4& border() const { return _border; }
    // The pivot in pixels from the rectangle's lower-left corner.
    Vector2 pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    const Vector2& normalizedPivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }

    // Texture coordinates of the rectangle and of the area inside the border: (u min, v min, u max, v max).
    Vector4 outerUV() const;
    Vector4 innerUV() const;

    // Makes packaged sprites loadable through Resources (done once on first use).
    static void RegisterLoader();

private:
    Sprite() = default;
    std::string _name;
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    Vector4 _border;
};

} // namespace Engine
