#pragma once
// A picture cut from a texture: the rectangle in pixels, the pivot (in 0..1 of the rectangle) it is
// placed by, and how many pixels make one world unit.
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace Engine {

class Texture;

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // The whole texture when `rect` is empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::string& name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    const Rect& rect() const { return _rect; }
    const Vector2& pivot() const { return _pivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units.
    Vector2 size() const;
    // The texture coordinates of the rectangle.
    Rect uvRect() const;

private:
    std::string _name;
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
};

} // namespace Engine
