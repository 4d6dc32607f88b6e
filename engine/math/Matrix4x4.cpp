/*
 * Builds, combines, inverts and applies 4x4 transforms that act on column vectors. The elements
 * sit in m column by column, so the X, Y and Z axes start at m[0], m[4] and m[8] and the
 * translation at m[12]. TRS and LookAt build on Rotate, while inverse() and determinant() share
 * one cofactor computation. rotation() and lossyScale() read the axes back out of the columns.
 */
#include "engine/math/Matrix4x4.h"

#include <stdexcept>

namespace Engine {

// Equals Translate * Rotate * Scale without the full products: scaling a rotation column scales
// that local axis. With no rotation, s.x = 2 and position.x = 5, the point x = 1 lands on 2 + 5 =
// 7.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& vector) {
    // Only the last column is written; the rest must come from a default-constructed identity.
    Matrix4x4 r;
    r(0, 3) = vector.x;
    r(1, 3) = vector.y;
    r(2, 3) = vector.z;
    return r;
}

// Expects a unit quaternion, as nothing is normalised here; another length would distort the axes.
// For 90 degrees about Z, z and w are both about 0.7071, so zz and wz are 1 and the first column
// becomes (0, 1, 0): X turns to Y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x = q.x * 2.0f;
    float y = q.y * 2.0f;
    float z = q.z * 2.0f;
    float xx = q.x * x;
    float yy = q.y * y;
    float zz = q.z * z;
    float xy = q.x * y;
    float xz = q.x * z;
    float yz = q.y * z;
    float wx = q.w * x;
    float wy = q.w * y;
    float wz = q.w * z;
    Matrix4x4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(1, 0) = xy + wz;
    r(2, 0) = xz - wy;
    r(0, 1) = xy - wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(2, 1) = yz + wx;
    r(0, 2) = xz + wy;
    r(1, 2) = yz - wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& vector) {
    Matrix4x4 r;
    r(0, 0) = vector.x;
    r(1, 1) = vector.y;
    r(2, 2) = vector.z;
    return r;
}

// The position goes in unnegated, so this places an object at from, facing to. A view matrix would
// be the inverse of such a placement.
Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// fov is the full vertical angle in degrees. The view looks down -Z, and depth maps to -1..1: with
// zNear = 1 and zFar = 3, r(2, 2) is -2 and r(2, 3) is -3, so z = -1 gives -1 / 1 = -1 and z = -3
// gives 3 / 3 = 1. aspect must not be zero and the planes must differ.
Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    // Copies -z into w, so the later divide by w shrinks distant points. Starting from zero()
    // leaves r(3, 3) at 0, which this needs.
    r(3, 2) = -1.0f;
    return r;
}

// Scales and shifts each range onto -1..1, so no pair of bounds may be equal. For left = 0 and
// right = 10 the scale is 0.2 and the offset -1, sending x = 10 to 1. Depth is negated, as in
// Perspective.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

namespace {

// Has to run before an accessor computes an offset into m; a bad index would otherwise reach
// outside the array or hit a wrong element.
void CheckIndex(int index) {
    if (index < 0 || index > 3) throw std::out_of_range("Invalid Matrix4x4 row or column index");
}

// Cofactor expansion shared by inverse() and determinant(); computed in double so that matrices
// with large translations keep their precision.
struct Cofactors {
    // The adjugate, already transposed and in the same layout as m, so dividing by det yields the
    // inverse directly.
    double inv[16];
    double det;
};

Cofactors ComputeCofactors(const float* f) {
    double a[16];
    // Widened before any multiplication; converting afterwards would keep the float rounding
    // error.
    for (int i = 0; i < 16; ++i)
        a[i] = f[i];
    Cofactors c{};
    double* inv = c.inv;
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, reusing the terms just computed. For a diagonal of 2, 2, 2,
    // 1, inv[0] is 2 * 2 * 1 = 4 and det is 2 * 4 = 8, so the inverse gets 4 / 8 = 0.5.
    c.det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    return c;
}

} // namespace

Matrix4x4 Matrix4x4::inverse() const {
    Cofactors c = ComputeCofactors(m);
    // A singular matrix, or one whose determinant is not finite, yields the zero matrix instead of
    // an exception. The test is exact, so a tiny non-zero determinant is still divided by.
    if (c.det == 0.0 || !std::isfinite(c.det)) return zero();
    double invDet = 1.0 / c.det;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = static_cast<float>(c.inv[i] * invDet);
    return r;
}

float Matrix4x4::determinant() const {
    return static_cast<float>(ComputeCofactors(m).det);
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = (*this)(col, row);
    return r;
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity().m[i]) return false;
    return true;
}

// Full projective transform, including the divide by w, so it suits projection matrices. A point
// with w = 0 gives infinite or NaN components.
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    float invW = 1.0f / w;
    return {x * invW, y * invW, z * invW};
}

// Skips the last row and the divide; it matches MultiplyPoint only when that row is (0, 0, 0, 1),
// as in a TRS result.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column, as fits directions and offsets. Length still changes with
// scale, and surface normals under non-uniform scale need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index);
    const float* c = &m[index * 4];
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index);
    // Elements of a row lie four apart: row 2 is m[2], m[6], m[10], m[14].
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index);
    float* c = &m[index * 4];
    c[0] = column.x;
    c[1] = column.y;
    c[2] = column.z;
    c[3] = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index);
    m[index] = row.x;
    m[4 + index] = row.y;
    m[8 + index] = row.z;
    m[12 + index] = row.w;
}

// Derives the rotation from the Y and Z axes alone. X is not read, so a mirrored X does not show
// here; lossyScale() reports it as a negative x.
Quaternion Matrix4x4::rotation() const {
    Vector3 up{m[4], m[5], m[6]};
    Vector3 forward{m[8], m[9], m[10]};
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s{Vector3{m[0], m[1], m[2]}.magnitude(), Vector3{m[4], m[5], m[6]}.magnitude(),
              Vector3{m[8], m[9], m[10]}.magnitude()};
    Vector3 right{m[0], m[1], m[2]};
    Vector3 up{m[4], m[5], m[6]};
    Vector3 forward{m[8], m[9], m[10]};
    // Lengths lose their sign, so a mirror is detected by the triple product of the axes and
    // assigned to x, whichever axis was flipped. An unrotated scale of (1, -2, 1) comes back as
    // (-1, 2, 1).
    if (Vector3::Dot(Vector3::Cross(up, forward), right) < 0.0f) s.x = -s.x;
    return s;
}

// The right operand acts first: Translate by 5 times Scale by 2 sends x = 1 to 7, while the
// reverse order sends it to 12.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            r(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        }
    }
    return r;
}

// No divide by w here. An input w of 1 applies the translation column and 0 cancels it.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
        if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
}

} // namespace Engine
