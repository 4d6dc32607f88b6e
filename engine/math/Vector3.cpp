/*
 * Gives the 3D vector its conversions, interpolation, damping, projection and rotation helpers.
 * Slerp and RotateTowards split their inputs into a length and a unit direction, turn the
 * direction about an axis taken from the cross product, and scale it back. Two private helpers
 * serve them: one finds a substitute axis when the cross product vanishes, the other does the
 * turning. OrthoNormalize builds on the projections and the same substitute axis. No state is
 * shared, so the results depend on the arguments alone.
 */
#include "engine/math/Vector3.h"

#include "engine/core/Reflect.h"

#include "engine/math/Vector4.h"

#include <stdexcept>

namespace Engine {

namespace {
// Bound on a length, not on a squared length; shorter vectors count as having no direction.
constexpr float kNormalizeEpsilon = 1e-5f;
// Used in Angle against the product of both lengths, so two short vectors still get an angle when
// each is well above zero.
constexpr float kSqrEpsilon = 1e-15f;
} // namespace

Vector3 Vector3::FromVector4(const Vector4& v) {
    return {v.x, v.y, v.z};
}
Vector4 Vector3::ToVector4() const {
    return {x, y, z, 0.0f};
}

float& Vector3::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3 index");
    }
}

float Vector3::operator[](int index) const {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3 index");
    }
}

Vector3 Vector3::normalized() const {
    float mag = magnitude();
    return mag > kNormalizeEpsilon ? *this / mag : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDist = toTarget.sqrMagnitude();
    // A target already reached must return here, since dist would otherwise be 0 in the division
    // below.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqrDist);
    return current + toTarget / dist * maxDistanceDelta;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Zero, negative and NaN steps change nothing; the velocity reset further down divides by
    // deltaTime and relies on this.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float sqrMaxChange = maxChange * maxChange;
    float sqrChange = change.sqrMagnitude();
    // Limits how far the spring may pull in one go: maxSpeed 10 with smoothTime 0.5 keeps at most
    // 5 units of the offset. The nearer goal this yields is movedTarget.
    if (sqrChange > sqrMaxChange) change = change / std::sqrt(sqrChange) * maxChange;
    Vector3 movedTarget = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = movedTarget + (change + temp) * decay;
    // Never pass the target.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        // The output has just been set to the target, so the velocity becomes zero and the next
        // call starts from rest.
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kSqrEpsilon) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Cross(from, to) points along axis or against it, which gives the sign: right to up about
    // forward is +90, about back it is -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrMag = onNormal.sqrMagnitude();
    if (sqrMag < Mathf::Epsilon) return zero();
    // Dividing by the squared length lets onNormal have any length: (3,4,0) on (2,0,0) gives 6 / 4
    // = 1.5 and so (3,0,0).
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    float sqrMag = planeNormal.sqrMagnitude();
    // A normal too short to define a plane removes nothing, so the input comes back unchanged.
    if (sqrMag < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    float sqrMag = vector.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
    return vector;
}

namespace {

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
    Vector3 axis = Vector3::Cross(v, Vector3::right());
    // When v is nearly parallel to right, the first cross product is close to zero and cannot be
    // normalized; up then lies far enough from v.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(v, Vector3::up());
    return axis.normalized();
}

// Rotates the unit vector v about the unit axis by angle radians.
Vector3 RotateAbout(const Vector3& v, const Vector3& axis, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Rodrigues' rotation formula. Both inputs must be unit length, or the result changes length:
    // right turned by a quarter about forward gives up.
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}

} // namespace

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float magA = a.magnitude();
    float magB = b.magnitude();
    if (magA < kNormalizeEpsilon || magB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / magA;
    Vector3 dirB = b / magB;
    float dot = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    float angle = std::acos(dot);
    // Length is blended apart from direction: lengths 2 and 4 at t = 0.5 give 3.
    float magnitude = magA + (magB - magA) * t;
    // For nearly equal directions the cross product is too small to give an axis, while a straight
    // blend is accurate enough.
    if (angle < 1e-5f) return LerpUnclamped(dirA, dirB, t).normalized() * magnitude;
    Vector3 axis = Cross(dirA, dirB);
    // Past the check above, a vanishing cross product means opposite directions. Every
    // perpendicular axis is then equally short, so an arbitrary one is taken.
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(dirA) : axis.normalized();
    return RotateAbout(dirA, axis, angle * t) * magnitude;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float magCurrent = current.magnitude();
    float magTarget = target.magnitude();
    float magnitude = Mathf::MoveTowards(magCurrent, magTarget, maxMagnitudeDelta);
    if (magCurrent < kNormalizeEpsilon || magTarget < kNormalizeEpsilon)
        return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 dirCurrent = current / magCurrent;
    Vector3 dirTarget = target / magTarget;
    float angle = std::acos(Mathf::Clamp(Dot(dirCurrent, dirTarget), -1.0f, 1.0f));
    // Within reach, the target direction is used as it is, so the turn does not overshoot. A
    // negative maxRadiansDelta does not pass this test and turns away from target.
    if (angle <= maxRadiansDelta) return dirTarget * magnitude;
    Vector3 axis = Cross(dirCurrent, dirTarget);
    axis = axis.sqrMagnitude() < 1e-12f ? AnyPerpendicular(dirCurrent) : axis.normalized();
    return RotateAbout(dirCurrent, axis, maxRadiansDelta) * magnitude;
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal.Normalize();
    if (normal == zero()) normal = forward();
    // Uses the finished normal, so normal must be settled first. It keeps its direction and the
    // tangent gives way.
    tangent = ProjectOnPlane(tangent, normal).normalized();
    if (tangent == zero()) tangent = AnyPerpendicular(normal);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    OrthoNormalize(normal, tangent);
    // Works because normal and tangent are already perpendicular: taking out one part does not
    // bring the other back. If nothing is left, the cross product below supplies the third axis.
    binormal = binormal - Project(binormal, normal) - Project(binormal, tangent);
    binormal.Normalize();
    if (binormal == zero()) binormal = Cross(normal, tangent);
}

// Scenes and prefabs store these as objects of their components.
ENGINE_REFLECT(Vector3, "Engine.Vector3", FIELD(x), FIELD(y), FIELD(z));

} // namespace Engine
