/*
 * Supplies the fallback rule that override records share: IsValid decides whether a value counts,
 * and Get returns the override's value if so and the origin's otherwise. The overloads are chosen
 * by argument type, so a derived record can resolve each of its fields through the same name.
 * Everything is static and keeps no state.
 */
#pragma once
// When a value of an override record counts: unset numbers hold negative infinity, unset curves have
// fewer than 2 keys, an unset layer mask is 0 and an unset material is absent.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/track/CurveVector.h"

#include <cmath>
#include <memory>
#include <optional>

namespace Game {

class TrackOverride {
public:
    virtual ~TrackOverride() = default;

    // NaN and positive infinity are rejected along with the negative infinity that marks an unset
    // number.
    static bool IsValid(float value) { return std::isfinite(value); }
    // One unset component discards the whole vector, so values are not mixed per axis.
    static bool IsValid(const Engine::Vector2& value) { return IsValid(value.x) && IsValid(value.y); }
    static bool IsValid(const Engine::Vector3& value) {
        return IsValid(value.x) && IsValid(value.y) && IsValid(value.z);
    }
    static bool IsValid(const Engine::AnimationCurve* curve) { return curve && curve->length() > 1; }
    static bool IsValid(const std::optional<Engine::AnimationCurve>& curve) {
        return curve && curve->length() > 1;
    }
    // Unlike a plain vector, a curve vector counts as soon as one of its axes has two keys; the
    // remaining axes may still be empty.
    static bool IsValid(const CurveVector2* curve) {
        return curve && (curve->x.length() > 1 || curve->y.length() > 1);
    }
    static bool IsValid(const CurveVector3* curve) {
        return curve && (curve->x.length() > 1 || curve->y.length() > 1 || curve->z.length() > 1);
    }
    static bool IsValid(Engine::LayerMask mask) { return mask.value > 0; }

    static float Get(float origin, float value) { return IsValid(value) ? value : origin; }
    static Engine::Vector2 Get(const Engine::Vector2& origin, const Engine::Vector2& value) {
        return IsValid(value) ? value : origin;
    }
    static Engine::Vector3 Get(const Engine::Vector3& origin, const Engine::Vector3& value) {
        return IsValid(value) ? value : origin;
    }
    // Presence alone decides for pointers, and the result shares ownership with whichever side was
    // chosen.
    template <class T> static std::shared_ptr<T> Get(const std::shared_ptr<T>& origin, const std::shared_ptr<T>& value) {
        return value ? value : origin;
    }
    // An engaged optional wins whatever it contains; IsValid is not consulted here. Two empty ones
    // give an empty result.
    template <class T> static std::optional<T> Get(const std::optional<T>& origin, const std::optional<T>& value) {
        return value ? value : origin;
    }
    static Engine::AnimationCurve Get(const Engine::AnimationCurve* origin, const Engine::AnimationCurve* value,
                                      float defaultValue);
    static CurveVector2 Get(const CurveVector2* origin, const CurveVector2* value, float defaultValue) {
        return CurveVector2::GetOverride(origin, value, defaultValue);
    }
    static CurveVector3 Get(const CurveVector3* origin, const CurveVector3* value, float defaultValue) {
        return CurveVector3::GetOverride(origin, value, defaultValue);
    }
    // The layer index of the override's mask when it counts, else the origin's, else 0.
    static int Get(Engine::LayerMask origin, Engine::LayerMask value);
};

} // namespace Game
