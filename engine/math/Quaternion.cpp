/*
 * Builds rotations from angles, axes and directions, turns them back into angles, and blends or
 * measures them. LookRotation feeds an orthonormal basis to FromBasis, or falls back to
 * FromToRotation when its up vector gives no sideways direction. Slerp, Lerp and RotateTowards
 * only prepare t and leave the work to the unclamped blends, which end in Normalize so that
 * rounding and linear weights don't leave a non-unit result. Since q and -q are the same rotation,
 * the blends and Angle both account for the sign of the dot product.
 */
#include "engine/math/Quaternion.h"

#include "engine/core/Reflect.h"

#include <stdexcept>

namespace Engine {

namespace {

// Compared with the dot of unit vectors in FromToRotation and of quaternions in Angle. A
// quaternion dot is the cosine of half the turn, so there it means about 0.16 degrees, against
// 0.08 between vectors.
constexpr float kEqualDot = 0.999999f;

// Brings an angle into [0, 360): -90 degrees stays -90 after fmod and becomes 270.
float WrapDegrees(double radians) {
    double degrees = radians * (180.0 / 3.14159265358979323846);
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float result = static_cast<float>(degrees);
    // Tiny negative angles wrap to just under 360, which rounds to 360 as a float.
    if (result >= 360.0f) result = 0.0f;
    // Also turns -0 into +0, since the two compare equal.
    return result == 0.0f ? 0.0f : result;
}

// Quaternion of the rotation matrix with columns right, up, forward (orthonormal).
Quaternion FromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Matrix element m{row}{col}: column 0 = r, column 1 = u, column 2 = f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it takes from the diagonal, so the choice
    // keeps s well away from zero. A half turn about y has diagonal (-1, 1, -1) and trace -1; the
    // third branch gets s = 4 and q = (0, 1, 0, 0), where the first would take the root of 0 and
    // divide by it.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // A quaternion holds the sine and cosine of half the angle: y = 90 alone gives (0, 0.7071, 0,
    // 0.7071).
    float hx = x * Mathf::Deg2Rad * 0.5f;
    float hy = y * Mathf::Deg2Rad * 0.5f;
    float hz = z * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry * Rx * Rz: R12 = -sin(x), R02 / R22 = tan(y), R10 / R11 = tan(z).
    Quaternion q = normalized();
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double r12 = 2.0 * (qy * qz - qw * qx);
    double sinX = -r12;
    double ex, ey, ez;
    // Within about 0.06 degrees of vertical, both arguments of each atan2 below approach zero and
    // the separate y and z angles become noise.
    if (std::fabs(sinX) < 0.9999995) {
        ex = std::asin(sinX);
        ey = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        ez = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Gimbal lock: looking straight up or down, only y + z (or y - z) is defined; put it all in y.
        ex = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        // With z taken as 0, column 0 of R is (cos y, 0, -sin y), which gives y directly.
        // Euler(90, 50, 20) therefore reads back as (90, 30, 0), the same rotation in other
        // angles.
        double r20 = 2.0 * (qx * qz - qw * qy);
        double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        ey = std::atan2(-r20, r00);
        ez = 0.0;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    float sqrMag = axis.sqrMagnitude();
    if (sqrMag < 1e-20f) return identity();
    Vector3 unit = axis / std::sqrt(sqrMag);
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    // Rounding can push w just past 1, where acos would return NaN. A negative w is kept and gives
    // an angle above 180: w = -0.7071 reads as 270 degrees.
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - w * w);
    // s is the sine of half the angle. Near 0 or 360 degrees it vanishes and the axis is
    // undefined, so a fixed unit axis stands in for a division by zero.
    if (s < 1e-6f) {
        axis = Vector3::right();
    } else {
        axis = Vector3{q.x, q.y, q.z} / s;
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    // Up cross forward is right in this space: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Its length
    // shrinks with the angle between the two, hence the Normalize below; u then needs none, being
    // the cross product of perpendicular unit vectors.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // Up is parallel to forward: any roll will do; take the shortest turn from the default forward.
        return FromToRotation(Vector3::forward(), f);
    }
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= kEqualDot) return identity();
    // For opposite directions both the cross product and 1 + d vanish, leaving no axis. Any axis
    // perpendicular to a serves for the half turn; up replaces right when a lies along right
    // itself.
    if (d <= -kEqualDot) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // (a x b, 1 + a.b) is the half-angle quaternion scaled by 2 cos(angle / 2), so normalizing is
    // enough and no trigonometry is needed. Right to up gives (0, 0, 1, 1), a quarter turn about
    // z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        // Take the shorter arc.
        end = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa;
    float wb;
    // At small angles sinTheta nears zero and the division loses precision, while linear weights
    // are almost identical.
    if (cosTheta > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize(
        {wa * a.x + wb * end.x, wa * a.y + wb * end.y, wa * a.z + wb * end.z, wa * a.w + wb * end.w});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping b's weight when the dot is negative blends towards -b, the same rotation reached by
    // the shorter arc.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float wa = 1.0f - t;
    float wb = t * sign;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below, and lands exactly on the target.
    if (angle == 0.0f) return to;
    // The fraction of the turn allowed: 90 degrees apart with a limit of 30 gives t = 1/3. Only
    // the upper end is capped, so a negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

// Conjugate over squared length, which also inverts non-unit input: (0, 0, 0, 2) gives (0, 0, 0,
// 0.5).
Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    float sqrNorm = Dot(rotation, rotation);
    if (sqrNorm < 1e-30f) return identity();
    float inv = 1.0f / sqrNorm;
    return {-rotation.x * inv, -rotation.y * inv, -rotation.z * inv, rotation.w * inv};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q equal, and the cap keeps acos in its domain.
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > kEqualDot ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < 1e-20f) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

// Writing through the reference does not renormalize the quaternion.
float& Quaternion::operator[](int index) {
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
        throw std::out_of_range("Invalid Quaternion index");
    }
}

float Quaternion::operator[](int index) const {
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
        throw std::out_of_range("Invalid Quaternion index");
    }
}

// Scenes and prefabs store these as objects of their components.
ENGINE_REFLECT(Quaternion, "Engine.Quaternion", FIELD(x), FIELD(y), FIELD(z), FIELD(w));

} // namespace Engine
