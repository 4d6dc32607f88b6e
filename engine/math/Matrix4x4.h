#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// A 4x4 transform acting on column vectors (p' = M * p). Stored column-major, m[col * 4 + row],
// so it uploads to OpenGL as is. Default-constructed it is the identity.
//
// Cameras: the engine's world is left-handed and a camera looks down its +Z, while Perspective and
// Ortho produce OpenGL clip space for a view space that looks down -Z (depth -1 at near, +1 at far).
// The view matrix therefore flips Z:
//     worldToCamera = Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse()
// where cameraToWorld = TRS(position, rotation, one).
struct Matrix4x4 {
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                   0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 r;
        for (float& v : r.m)
            v = 0.0f;
        return r;
    }

    // Element at row, column (0..3 each; not range-checked).
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& vector);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& vector);
    // Object-to-world matrix of something at from looking at to (its +Z towards to), with up as the
    // upwards hint: TRS(from, LookRotation(to - from, up), one). Not a view matrix; see above.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // OpenGL projection: fov is the vertical field of view in degrees; depth maps -near..-far to -1..1.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // The inverse; the zero matrix when the matrix is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const;

    // Transforms a point with the projective divide by w.
    Vector3 MultiplyPoint(const Vector3& point) const;
    // Transforms a point by the affine part (no divide); the fast form for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Transforms a direction (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;

    // Rows and columns by index 0..3; other indices throw std::out_of_range.
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, const Vector4& column);
    void SetRow(int index, const Vector4& row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation part of a TRS matrix.
    Quaternion rotation() const;
    // The scale part of a TRS matrix (exact without shear); a mirroring matrix gets a negative x.
    Vector3 lossyScale() const;
    void SetTRS(const Vector3& position, const Quaternion& q, const Vector3& s) {
        *this = TRS(position, q, s);
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Equal when every column is equal as a Vector4 (approximately).
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

} // namespace Engine
