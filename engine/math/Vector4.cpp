/*
 * Gives the 4D vector its checked indexing, interpolation, stepping and projection, treating w
 * like the other three components throughout, and registers the four fields for storage.
 */
#include "engine/math/Vector4.h"

#include "engine/core/Reflect.h"

#include <stdexcept>

namespace Engine {

float& Vector4::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        throw std::out_of_range("Invalid Vector4 index");
    }
}

float Vector4::operator[](int index) const {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    case 3:
        return w;
    default:
        throw std::out_of_range("Invalid Vector4 index");
    }
}

Vector4 Vector4::normalized() const {
    float mag = magnitude();
    // Vectors no longer than 1e-5 become zero(), which also keeps a zero length out of the
    // division.
    return mag > 1e-5f ? *this / mag : zero();
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 toTarget = target - current;
    float sqrDist = toTarget.sqrMagnitude();
    // Returning target itself avoids rounding drift on arrival, and the first test keeps a zero
    // distance from reaching the division below.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    float sqrMag = b.sqrMagnitude();
    if (sqrMag < Mathf::Epsilon) return zero();
    // b need not be unit length, because the dot product is divided by its squared length; a
    // nearly zero b has already returned zero().
    return b * (Dot(a, b) / sqrMag);
}

// Scenes and prefabs store these as objects of their components.
ENGINE_REFLECT(Vector4, "Engine.Vector4", FIELD(x), FIELD(y), FIELD(z), FIELD(w));

} // namespace Engine
