#pragma once
// Draws a sprite as a quad in the object's XY plane (facing -Z), tinted by `color`, placed by the
// sprite's pivot. In the Sliced and Tiled draw modes the quad takes `size` (world units) instead of
// the sprite's own size; the picture is stretched over it. Sprites sort among transparent renderers
// by sortingOrder.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace Engine {

class Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    Color color() const { return _color; }
    void SetColor(const Color& value);
    SpriteDrawMode drawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode value);
    // The drawn size: the sprite's in Simple mode, else what was set.
    Vector2 size() const;
    void SetSize(const Vector2& value);
    bool flipX() const { return _flipX; }
    void SetFlipX(bool value);
    bool flipY() const { return _flipY; }
    void SetFlipY(bool value);

    Mesh* GetRenderMesh(Matrix4x4& localToWorld) override;

private:
    ENGINE_REFLECT_ACCESS(SpriteRenderer);
    void Rebuild();

    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::white();
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size{1, 1};
    bool _flipX = false;
    bool _flipY = false;
    bool _dirty = true;
    std::shared_ptr<Mesh> _mesh;
};

} // namespace Engine
