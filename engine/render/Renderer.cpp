/*
 * Registers renderers with the world renderer while they are enabled, computes their bounds, and
 * manages their materials and property overrides. Each material slot has a flag telling whether
 * the renderer owns its material: the shared setters clear it, the own-material setters set it,
 * and material() and materials() replace an unowned material with a copy and then set it. Scene
 * data fills the slots but not the flags, so methods that use single flags first resize them to
 * match.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/WorldRenderer.h"

#include <cmath>

namespace Engine {

// Uses Find and tests the result, so destruction also works when there is no world renderer to
// leave.
Renderer::~Renderer() {
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->RemoveRenderer(this);
}

void Renderer::OnEnable() {
    WorldRenderer::Current().AddRenderer(this);
}

void Renderer::OnDisable() {
    WorldRenderer::Current().RemoveRenderer(this);
}

bool Renderer::GetVisibilityBounds(Bounds& local, Matrix4x4& localToWorld) {
    Mesh* mesh = GetRenderMesh(localToWorld);
    // A mesh without vertices counts as nothing to draw here, while bounds() still uses that
    // mesh's box.
    if (!mesh || mesh->vertexCount() == 0) return false;
    local = mesh->bounds();
    return true;
}

Bounds Renderer::bounds() {
    Matrix4x4 m;
    Mesh* mesh = GetRenderMesh(m);
    if (!mesh) return Bounds(transform()->position(), Vector3::zero());
    const Bounds& local = mesh->bounds();
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    // Absolute values give the axis-aligned box around the rotated one. For a quarter turn about
    // z, extents (1, 2, 3) become (2, 1, 3). Translation affects only the centre.
    world.extents = {std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                     std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                     std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z};
    return world;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return _materials.empty() ? nullptr : _materials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    // Materials read from a scene file arrive without ownership marks.
    _ownMaterial.resize(_materials.size(), false);
    if (_materials.empty()) {
        _materials.push_back(std::move(value));
        _ownMaterial.push_back(false);
    } else {
        _materials[0] = std::move(value);
        _ownMaterial[0] = false;
    }
}

std::shared_ptr<Material> Renderer::material() {
    _ownMaterial.resize(_materials.size(), false);
    if (_materials.empty() || !_materials[0]) return nullptr;
    // The copy replaces the shared material in the slot, so sharedMaterial() returns it too from
    // then on. Changes to the copy leave other users of the original alone.
    if (!_ownMaterial[0]) {
        auto copy = std::make_shared<Material>(*_materials[0]);
        copy->SetName(_materials[0]->name() + " (Instance)");
        _materials[0] = std::move(copy);
        _ownMaterial[0] = true;
    }
    return _materials[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    SetSharedMaterial(std::move(value));
    // Must follow SetSharedMaterial, which makes sure slot 0 exists and clears its flag.
    _ownMaterial[0] = true;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    _materials = std::move(value);
    _ownMaterial.assign(_materials.size(), false);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    _ownMaterial.resize(_materials.size(), false);
    // Copies slot by slot, so one material used in two slots becomes two separate copies. Empty
    // slots stay null and unowned.
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (_ownMaterial[i] || !_materials[i]) continue;
        auto copy = std::make_shared<Material>(*_materials[i]);
        copy->SetName(_materials[i]->name() + " (Instance)");
        _materials[i] = std::move(copy);
        _ownMaterial[i] = true;
    }
    return _materials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> value) {
    _materials = std::move(value);
    // Marks the given materials as owned, so materials() returns these very objects without
    // copying them.
    _ownMaterial.assign(_materials.size(), true);
}

Transform* Renderer::probeAnchor() const {
    return _probeAnchor.get();
}

void Renderer::SetProbeAnchor(Transform* value) {
    _probeAnchor = value;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (block.isEmpty()) {
        SetPropertyBlock(nullptr);
        return;
    }
    // Cleared first because Merge adds to what is there; overrides absent from the new block would
    // otherwise remain.
    _block.values().Clear();
    _block.values().Merge(block.values());
    _hasBlock = true;
}

void Renderer::SetPropertyBlock(std::nullptr_t) {
    _block.Clear();
    _hasBlock = false;
}

// The block is emptied even when the renderer has no overrides, so values from an earlier use do
// not linger.
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block.Clear();
    if (_hasBlock) block.values().Merge(_block.values());
}

ENGINE_REFLECT_ENUM(ShadowCastingMode, "Engine.ShadowCastingMode", VALUE(Off), VALUE(On), VALUE(TwoSided),
                    VALUE(ShadowsOnly));
ENGINE_REFLECT_ENUM(LightProbeUsage, "Engine.LightProbeUsage", VALUE(Off), VALUE(BlendProbes),
                    VALUE(UseProxyVolume), VALUE(CustomProvided));
ENGINE_REFLECT_ENUM(ReflectionProbeUsage, "Engine.ReflectionProbeUsage", VALUE(Off), VALUE(BlendProbes),
                    VALUE(BlendProbesAndSkybox), VALUE(Simple));
ENGINE_REFLECT_BASES(Renderer, "Engine.Renderer", BASES(Component), SERIALIZED_FIELD(_materials),
                     SERIALIZED_FIELD(_shadowCastingMode), SERIALIZED_FIELD(_receiveShadows),
                     SERIALIZED_FIELD(_lightProbeUsage), SERIALIZED_FIELD(_reflectionProbeUsage),
                     SERIALIZED_FIELD(_sortingOrder));

} // namespace Engine
