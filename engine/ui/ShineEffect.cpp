/*
 * Moves a band across a graphic by splitting the job in two: ModifyMesh writes each vertex's place
 * along the sweep into uv1, and the material made in GetModifiedMaterial carries the band's
 * position and look. Update advances the position while playing and sends it through ApplyValues,
 * so a running sweep needs no new mesh. Values set before the material exists are kept in the
 * fields and reach it when it is made.
 */
#include "engine/ui/ShineEffect.h"

#include "engine/core/Reflect.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIShaders.h"
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace Engine {

void ShineEffect::SetWidth(float value) {
    _width = Mathf::Clamp(value, 0.01f, 1.0f);
    ApplyValues();
}

void ShineEffect::SetSoftness(float value) {
    _softness = Mathf::Clamp01(value);
    ApplyValues();
}

void ShineEffect::SetBrightness(float value) {
    _brightness = Mathf::Clamp(value, 0.0f, 4.0f);
    ApplyValues();
}

void ShineEffect::SetShineColor(const Color& value) {
    _shineColor = value;
    ApplyValues();
}

void ShineEffect::SetRotation(float degrees) {
    _rotation = degrees;
    // The angle is baked into uv1 and has no counterpart in the material, so the mesh must be
    // rebuilt.
    Refresh();
}

void ShineEffect::SetLocation(float value) {
    _location = Mathf::Clamp01(value);
    ApplyValues();
}

void ShineEffect::ApplyValues() {
    if (!_material) return;
    _material->SetFloat("_ShineLocation", _location);
    _material->SetFloat("_ShineWidth", _width);
    _material->SetFloat("_ShineSoftness", _softness);
    _material->SetFloat("_ShineBrightness", _brightness);
    _material->SetColor("_ShineColor", _shineColor);
}

void ShineEffect::RefreshMaterial() {
    if (Graphic* g = graphic()) g->SetMaterialDirty();
}

void ShineEffect::Play(bool reset) {
    if (reset) _location = 0.0f;
    _playing = true;
    _waiting = 0.0f;
    ApplyValues();
}

void ShineEffect::Stop(bool reset) {
    _playing = false;
    if (reset) _location = 0.0f;
    ApplyValues();
}

void ShineEffect::OnEnable() {
    BaseMeshEffect::OnEnable();
    RefreshMaterial();
    if (_playOnEnable) Play(true);
}

void ShineEffect::OnDisable() {
    _playing = false;
    BaseMeshEffect::OnDisable();
    // GetModifiedMaterial hands back the plain base material while inactive, so the graphic has to
    // fetch its material again.
    RefreshMaterial();
}

void ShineEffect::Update() {
    if (!_playing) return;
    const float dt = _ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Between sweeps the band rests at 1. The frame that ends the wait goes back to 0 and at once
    // moves on by its own dt.
    if (_waiting > 0.0f) {
        _waiting -= dt;
        if (_waiting > 0.0f) return;
        _location = 0.0f;
    }
    _location += dt / _duration;
    if (_location >= 1.0f) {
        _location = 1.0f;
        // No delay still needs a tiny positive wait, because in this method only the waiting
        // branch takes the location back to 0.
        if (_loop) _waiting = _loopDelay > 0.0f ? _loopDelay : 1e-6f;
        else _playing = false;
    }
    ApplyValues();
}

void ShineEffect::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect& r = rt->rect();
    const float radians = _rotation * Mathf::Deg2Rad;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    // The sweep runs over the rectangle's extent along its direction.
    const Vector2 corners[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    float low = 1e30f, high = -1e30f;
    for (const Vector2& c : corners) {
        const float d = Vector2::Dot(c, direction);
        low = std::fmin(low, d);
        high = std::fmax(high, d);
    }
    const float span = high > low ? high - low : 1.0f;
    UIVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.PopulateUIVertex(v, i);
        // Maps the projection to 0..1: with no rotation and a rectangle from x = -100 to 100, a
        // vertex at x = 50 gets (50 + 100) / 200 = 0.75.
        v.uv1 = {(Vector2::Dot({v.position.x, v.position.y}, direction) - low) / span, 0.0f};
        vh.SetUIVertex(v, i);
    }
}

std::shared_ptr<Material> ShineEffect::GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) {
    if (!IsActive()) return baseMaterial;
    // Holding _base keeps the old base alive, so a new material cannot reuse its address and pass
    // for it.
    if (!_material || _base != baseMaterial) {
        UIShaders::Register();
        _material = std::make_shared<Material>(UIShaders::Shine());
        if (baseMaterial) _material->CopyPropertiesFromMaterial(*baseMaterial);
        _material->SetName("Shine");
        _base = baseMaterial;
    }
    ApplyValues();
    return _material;
}

ENGINE_REFLECT_BASES(ShineEffect, "Engine.ShineEffect", BASES(BaseMeshEffect), SERIALIZED_FIELD(_duration),
                     SERIALIZED_FIELD(_width), SERIALIZED_FIELD(_softness), SERIALIZED_FIELD(_brightness),
                     SERIALIZED_FIELD(_shineColor), SERIALIZED_FIELD(_rotation), SERIALIZED_FIELD(_loop),
                     SERIALIZED_FIELD(_loopDelay), SERIALIZED_FIELD(_playOnEnable), SERIALIZED_FIELD(_ignoreTimeScale));

} // namespace Engine
