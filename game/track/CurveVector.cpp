/*
 * Builds, samples and edits keyframe curves held per axis. Evaluate reads every axis at the same
 * time value, and GetOverride picks a source for each axis on its own and returns new curves,
 * leaving its inputs unchanged. Add and Scale rewrite the x and y keys in place, also on a
 * CurveVector3, whose z they leave alone.
 */
#include "game/track/CurveVector.h"

#include "engine/core/Reflect.h"

namespace Game {
namespace {

// Returns a reference to one of its arguments, so the fallback must outlive the use of the result.
// With a one-key override and a three-key base, the base is chosen.
const Engine::AnimationCurve& Pick(const Engine::AnimationCurve* base, const Engine::AnimationCurve* over,
                                   const Engine::AnimationCurve& fallback) {
    if (over && over->length() >= 2) return *over;
    if (base && base->length() >= 2) return *base;
    return fallback;
}

// Add passes a factor of 1 and Scale an addend of 0, so each uses half of the formula: a key of 2
// becomes 5 with add 3, or 1 with factor 0.5.
void AddToKeys(Engine::AnimationCurve& curve, float add, float factor) {
    std::vector<Engine::Keyframe> keys = curve.keys();
    for (Engine::Keyframe& key : keys)
        key.value = (key.value + add) * factor;
    curve.SetKeys(std::move(keys));
}

} // namespace

Engine::AnimationCurve ConstantCurve(float value) {
    // Zero tangents keep the curve flat between its keys, and two keys are enough for Pick to
    // accept it as an override.
    return Engine::AnimationCurve({Engine::Keyframe{0.0f, value, 0.0f, 0.0f}, Engine::Keyframe{1.0f, value, 0.0f, 0.0f}});
}

CurveVector2::CurveVector2(float valueX, float valueY) : x(ConstantCurve(valueX)), y(ConstantCurve(valueY)) {}

Engine::Vector2 CurveVector2::Evaluate(float time) const { return {x.Evaluate(time), y.Evaluate(time)}; }

CurveVector2 CurveVector2::GetOverride(const CurveVector2* curve, const CurveVector2* curveOverride,
                                       float defaultValue) {
    const Engine::AnimationCurve fallback = ConstantCurve(defaultValue);
    // A null argument gives null axis pointers, which Pick skips; x may come from the override
    // while y comes from the base.
    return {Pick(curve ? &curve->x : nullptr, curveOverride ? &curveOverride->x : nullptr, fallback),
            Pick(curve ? &curve->y : nullptr, curveOverride ? &curveOverride->y : nullptr, fallback)};
}

CurveVector2& CurveVector2::Add(const Engine::Vector2& value) {
    AddToKeys(x, value.x, 1.0f);
    AddToKeys(y, value.y, 1.0f);
    return *this;
}

CurveVector2& CurveVector2::Scale(const Engine::Vector2& scale) {
    AddToKeys(x, 0.0f, scale.x);
    AddToKeys(y, 0.0f, scale.y);
    return *this;
}

CurveVector3::CurveVector3(float valueX, float valueY, float valueZ)
    : CurveVector2(valueX, valueY), z(ConstantCurve(valueZ)) {}

Engine::Vector3 CurveVector3::Evaluate(float time) const {
    return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)};
}

CurveVector3 CurveVector3::GetOverride(const CurveVector3* curve, const CurveVector3* curveOverride,
                                       float defaultValue) {
    const Engine::AnimationCurve fallback = ConstantCurve(defaultValue);
    return {Pick(curve ? &curve->x : nullptr, curveOverride ? &curveOverride->x : nullptr, fallback),
            Pick(curve ? &curve->y : nullptr, curveOverride ? &curveOverride->y : nullptr, fallback),
            Pick(curve ? &curve->z : nullptr, curveOverride ? &curveOverride->z : nullptr, fallback)};
}

ENGINE_REFLECT(CurveVector2, "Game.CurveVector2", FIELD(x), FIELD(y));
ENGINE_REFLECT_BASES(CurveVector3, "Game.CurveVector3", BASES(CurveVector2), FIELD(z));

} // namespace Game
