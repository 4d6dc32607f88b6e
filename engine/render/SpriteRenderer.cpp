/*
 * Builds one textured, tinted quad for a sprite and hands it to the renderer on request. The
 * setters store a value and raise _dirty, and GetRenderMesh runs Rebuild once for however many
 * changes came before it. The texture travels apart from the mesh, through the renderer's internal
 * properties, so many sprites can share one material.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <array>

namespace Engine {
namespace {
// Created on first use and then shared, so whatever differs between sprites has to stay in the
// mesh or the internal properties: a change to this material would show on every renderer that
// still uses it.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Engine/Sprite");
        m->SetName("Sprites-Default");
        return m;
    }();
    return material;
}
int MainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
} // namespace

SpriteRenderer::SpriteRenderer() : _mesh(std::make_shared<Mesh>()) {
    SetName("SpriteRenderer");
    SetSharedMaterial(DefaultMaterial());
    SetShadowCastingMode(ShadowCastingMode::Off);
    SetReceiveShadows(false);
    _mesh->SetName("Sprite");
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> value) {
    _sprite = std::move(value);
    _internalProperties.SetTexture(MainTexId(), _sprite ? _sprite->texture() : nullptr);
    _dirty = true;
}

void SpriteRenderer::SetColor(const Color& value) {
    _color = value;
    _dirty = true;
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode value) {
    _drawMode = value;
    _dirty = true;
}

Vector2 SpriteRenderer::size() const {
    if (_drawMode == SpriteDrawMode::Simple) return _sprite ? _sprite->size() : Vector2{0, 0};
    return _size;
}

void SpriteRenderer::SetSize(const Vector2& value) {
    _size = value;
    _dirty = true;
}

void SpriteRenderer::SetFlipX(bool value) {
    _flipX = value;
    _dirty = true;
}

void SpriteRenderer::SetFlipY(bool value) {
    _flipY = value;
    _dirty = true;
}

void SpriteRenderer::Rebuild() {
    _dirty = false;
    // Repeats what SetSprite does, so the texture also follows a _sprite that was written without
    // the setter, as a serialized field may be.
    _internalProperties.SetTexture(MainTexId(), _sprite ? _sprite->texture() : nullptr);
    const Vector2 s = size();
    const Vector2 pivot = _sprite ? _sprite->pivot() : Vector2{0.5f, 0.5f};
    const Rect uv = _sprite ? _sprite->uvRect() : Rect{0, 0, 1, 1};
    // The pivot is a fraction of the size and lands on the local origin. A 2 by 1 sprite with
    // pivot (0.5, 0.5) runs from (-1, -0.5) to (1, 0.5).
    const float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    const std::array<Vector3, 4> v = {Vector3{x0, y0, 0}, Vector3{x0, y0 + s.y, 0},
                                      Vector3{x0 + s.x, y0 + s.y, 0}, Vector3{x0 + s.x, y0, 0}};
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // Flipping swaps texture coordinates and leaves the corners alone, so the quad keeps its place
    // about the pivot and its winding.
    if (_flipX) std::swap(u0, u1);
    if (_flipY) std::swap(v0, v1);
    const std::array<Vector2, 4> t = {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}};
    const std::array<Color, 4> c = {_color, _color, _color, _color};
    const std::array<int, 6> triangles = {0, 1, 2, 0, 2, 3};
    _mesh->SetVertices(v);
    _mesh->SetUV(t);
    _mesh->SetColors(c);
    if (_mesh->subMeshCount() != 1) _mesh->SetSubMeshCount(1);
    _mesh->SetTriangles(triangles, 0, true);
}

// With no sprite this returns null before any rebuild, leaving localToWorld unwritten and _dirty
// raised. The mesh stays owned by the renderer and later rebuilds refill the same object.
Mesh* SpriteRenderer::GetRenderMesh(Matrix4x4& localToWorld) {
    if (!_sprite) return nullptr;
    if (_dirty) Rebuild();
    localToWorld = transform()->localToWorldMatrix();
    return _mesh.get();
}

ENGINE_REFLECT_ENUM(SpriteDrawMode, "Engine.SpriteDrawMode", VALUE(Simple), VALUE(Sliced), VALUE(Tiled));
ENGINE_REFLECT_BASES(SpriteRenderer, "Engine.SpriteRenderer", BASES(Renderer), SERIALIZED_FIELD(_sprite),
                     SERIALIZED_FIELD(_color), SERIALIZED_FIELD(_drawMode), SERIALIZED_FIELD(_size),
                     SERIALIZED_FIELD(_flipX), SERIALIZED_FIELD(_flipY));

} // namespace Engine
