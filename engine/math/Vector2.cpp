/*
 * Gives the 2D vector its conversions, checked indexing, interpolation, damping and angle helpers.
 * The functions share no state: each works from its arguments, and SmoothDamp alone carries
 * something between calls, through the caller's currentVelocity. Several compare squared lengths
 * first and take a square root only on the branch that needs a direction. The macro at the end
 * registers x and y for storage.
 */
#include "engine/math/Vector2.h"

#include "engine/core/Reflect.h"

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <stdexcept>

namespace Engine {

Vector2 Vector2::FromVector3(const Vector3& v) {
    return {v.x, v.y};
}
Vector2 Vector2::FromVector4(const Vector4& v) {
    return {v.x, v.y};
}
Vector3 Vector2::ToVector3() const {
    return {x, y, 0.0f};
}
Vector4 Vector2::ToVector4() const {
    return {x, y, 0.0f, 0.0f};
}

float& Vector2::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range("Invalid Vector2 index");
    }
}

float Vector2::operator[](int index) const {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range("Invalid Vector2 index");
    }
}

Vector2 Vector2::normalized() const {
    float mag = magnitude();
    // The length is tested before the division, so a zero vector, or one whose length is NaN,
    // gives zero() instead of NaN components.
    return mag > 1e-5f ? *this / mag : zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float sqrDist = toTarget.sqrMagnitude();
    // The zero test guards the division below even when the step is negative, which skips the
    // arrival test and moves away from target. From (0,0) to (3,4), a step of 5 lands on target
    // since 25 <= 25; a step of 1 gives (0.6, 0.8).
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Negated so that a NaN deltaTime returns here too; currentVelocity is then left as it was.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    Vector2 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrChange = change.sqrMagnitude();
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    Vector2 movedTarget = current - change;
    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = movedTarget + (change + temp) * decay;
    // Never pass the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2D cross product: (1,0) to (0,1) gives 1, so +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Needs a unit normal: (1,-1) off (0,1) gives (1,1).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}

// Scenes and prefabs store these as objects of their components.
ENGINE_REFLECT(Vector2, "Engine.Vector2", FIELD(x), FIELD(y));

} // namespace Engine
