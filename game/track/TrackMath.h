#pragma once
// Small vector helpers shared by the track's sampling, shapes and authoring tools.
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace Game::TrackMath {

// Degrees between two vectors; 0 when either has no length.
inline float AngleBetween(const Engine::Vector3& a, const Engine::Vector3& b) {
    const double denominator = std::sqrt(static_cast<double>(a.sqrMagnitude()) * b.sqrMagnitude());
    if (denominator < 1e-15) return 0.0f;
    const double cosine = std::clamp(Engine::Vector3::Dot(a, b) / denominator, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

// AngleBetween, negative when the turn from a to b is clockwise about axis seen from its tip.
inline float SignedAngleAbout(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& axis) {
    const float angle = AngleBetween(a, b);
    return Engine::Vector3::Dot(axis, Engine::Vector3::Cross(a, b)) < 0.0f ? -angle : angle;
}

// The part of v in the plane through the origin perpendicular to axis.
inline Engine::Vector3 Flatten(const Engine::Vector3& v, const Engine::Vector3& axis) {
    const float squared = axis.sqrMagnitude();
    if (squared <= 0.0f) return v;
    return v - axis * (Engine::Vector3::Dot(v, axis) / squared);
}

// The part of v along axis (zero for an axis without length).
inline Engine::Vector3 Along(const Engine::Vector3& v, const Engine::Vector3& axis) {
    const float squared = axis.sqrMagnitude();
    if (squared <= 0.0f) return Engine::Vector3::zero();
    return axis * (Engine::Vector3::Dot(v, axis) / squared);
}

inline Engine::Vector3 Normalise(const Engine::Vector3& v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Engine::Vector3::zero();
}

inline Engine::Quaternion AimRotation(const Engine::Vector3& forward, const Engine::Vector3& up) {
    return Engine::Quaternion::LookRotation(forward, up);
}

inline bool IsFinite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace Game::TrackMath
