/*
 * Builds one quad per live particle into the canvas mesh and keeps that mesh in step with the
 * simulation. While enabled, it listens to the UI system's willRenderCanvases event;
 * CheckParticles compares the system with what was last built and marks the vertices dirty on a
 * difference. OnPopulateMesh then rebuilds and records the new state. OnEnable and OnDisable are a
 * pair: what the first switches off or subscribes to, the second restores or drops.
 */
#include "engine/ui/ParticleSystemGraphic.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color32.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace Engine {

ParticleSystemGraphic::ParticleSystemGraphic() {
    SetName("ParticleSystemGraphic");
    _raycastTarget = false;
}

ParticleSystem* ParticleSystemGraphic::particleSystem() const {
    // Looked up again on each call until a system is found, then kept.
    if (!_system && gameObject()) _system = GetComponent<ParticleSystem>();
    return _system.get();
}

std::shared_ptr<Texture> ParticleSystemGraphic::mainTexture() const {
    if (_material)
        if (auto t = _material->mainTexture()) return t;
    // The renderer's enabled state is not asked, since OnEnable switches it off and its material
    // is still needed here.
    if (const auto* renderer = GetComponent<ParticleSystemRenderer>())
        if (const auto& m = renderer->sharedMaterial())
            if (auto t = m->mainTexture()) return t;
    return Texture2D::whiteTexture();
}

void ParticleSystemGraphic::Awake() {
    MaskableGraphic::Awake();
    particleSystem();
}

void ParticleSystemGraphic::OnEnable() {
    MaskableGraphic::OnEnable();
    // Only a renderer that was on is remembered, so OnDisable does not switch on one that was
    // already off.
    if (auto* renderer = GetComponent<ParticleSystemRenderer>(); renderer && renderer->enabled()) {
        renderer->SetEnabled(false);
        _sceneRenderer = renderer;
    }
    // The systems step after LateUpdate; the canvases update after them, and this looks just before.
    if (World::HasCurrent()) {
        _listening = &UISystem::Current();
        _willRender = _listening->willRenderCanvases += [this] { CheckParticles(); };
    }
    // Forces a rebuild at the next check, even if the system's version has not moved since the
    // last build.
    _built = false;
    SetVerticesDirty();
}

void ParticleSystemGraphic::OnDisable() {
    // The world may be closing, its UI system gone before this graphic.
    if (_listening && UISystem::Find() == _listening) _listening->willRenderCanvases -= _willRender;
    _listening = nullptr;
    _willRender = {};
    if (ParticleSystemRenderer* renderer = _sceneRenderer.get()) renderer->SetEnabled(true);
    _sceneRenderer = nullptr;
    MaskableGraphic::OnDisable();
}

void ParticleSystemGraphic::CheckParticles() {
    const ParticleSystem* system = particleSystem();
    if (!system) return;
    // The enabled state is compared as well as the version, so switching the system on or off is
    // noticed by itself.
    if (!_built || system->version() != _builtVersion || system->isActiveAndEnabled() != _builtEnabled)
        SetVerticesDirty();
}

void ParticleSystemGraphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const ParticleSystem* system = particleSystem();
    if (!system) return;
    // Recorded before the early return below; otherwise a switched-off system would count as
    // unbuilt and be marked dirty at each check.
    _built = true;
    _builtVersion = system->version();
    _builtEnabled = system->isActiveAndEnabled();
    if (!_builtEnabled) return; // a switched-off system shows nothing, even its frozen particles
    const bool world = system->main().simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4 worldToLocal = world ? transform()->worldToLocalMatrix() : Matrix4x4::identity();
    const Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const ParticleSystem::Particle& p : system->particles()) {
        const Vector3 centre = world ? worldToLocal.MultiplyPoint3x4(p.position) : p.position;
        const Color32 color = Color32::FromColor(system->ParticleColor(p) * _color);
        const float half = p.startSize * 0.5f;
        const float c = std::cos(p.rotation), s = std::sin(p.rotation);
        const int base = vh.currentVertCount();
        for (int k = 0; k < 4; ++k) {
            const float x = corners[k].x * half, y = corners[k].y * half;
            // Turns the corner about the centre, then shifts it. With size 10 and a quarter turn
            // (c = 0, s = 1), the corner (-5, -5) lands at (5, -5) from the centre.
            vh.AddVert({centre.x + x * c - y * s, centre.y + x * s + y * c, centre.z}, color, uvs[k]);
        }
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

ENGINE_REFLECT_BASES(ParticleSystemGraphic, "Engine.ParticleSystemGraphic", BASES(MaskableGraphic));

} // namespace Engine
