#pragma once
// 4x4 float matrix acting on column vectors (p' = M * p), stored column by column. Transform
// matrices map local to world space; the projections follow the OpenGL clip conventions (view space
// looks down -Z, depth -1 at the near plane and +1 at the far plane).
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    // Element (row, col) is m[col * 4 + row]. Default-constructed matrices are the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        return {Vector4::zero(), Vector4::zero(), Vector4::zero(), Vector4::zero()};
    }

    constexpr Vector4 GetColumn(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr void SetColumn(int i, const Vector4& v) {
        m[i * 4] = v.x;
        m[i * 4 + 1] = v.y;
        m[i * 4 + 2] = v.z;
        m[i * 4 + 3] = v.w;
    }
    constexpr void SetRow(int i, const Vector4& v) {
        m[i] = v.x;
        m[4 + i] = v.y;
        m[8 + i] = v.z;
        m[12 + i] = v.w;
    }

    static constexpr Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 r;
        r.m[12] = v.x;
        r.m[13] = v.y;
        r.m[14] = v.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(const Vector3& v) {
        Matrix4x4 r;
        r.m[0] = v.x;
        r.m[5] = v.y;
        r.m[10] = v.z;
        return r;
    }
    static constexpr Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
    // Translation * rotation * scale: scales in local axes, then rotates, then moves.
    static constexpr Matrix4x4 TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
        const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {Vector4((1 - (yy + zz)) * scale.x, (xy + wz) * scale.x, (xz - wy) * scale.x, 0),
                Vector4((xy - wz) * scale.y, (1 - (xx + zz)) * scale.y, (yz + wx) * scale.y, 0),
                Vector4((xz + wy) * scale.z, (yz - wx) * scale.z, (1 - (xx + yy)) * scale.z, 0),
                Vector4(position.x, position.y, position.z, 1)};
    }

    // Placement of an object at `from` whose forward axis faces `to`, up as close to `up` as
    // possible (local to world; a camera's view matrix is its inverse with Z negated).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
        return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
    }
    // Perspective projection; fovDeg is the vertical field of view.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar) {
        const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
        const float depth = zNear - zFar;
        Matrix4x4 r = Zero();
        r(0, 0) = f / aspect;
        r(1, 1) = f;
        r(2, 2) = (zFar + zNear) / depth;
        r(2, 3) = 2.0f * zFar * zNear / depth;
        r(3, 2) = -1.0f;
        return r;
    }
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r;
        r(0, 0) = 2.0f / (right - left);
        r(1, 1) = 2.0f / (top - bottom);
        r(2, 2) = -2.0f / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r = Zero();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
                a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
    }
    // Exact element-wise comparison.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }

    // Full projective transform of a point, divided by the resulting w.
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    }
    // Affine transform of a point (the bottom row is taken as 0 0 0 1).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform by the upper 3x3 (no translation).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z, m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
        return r;
    }
    float Determinant() const;
    // General inverse; Zero() when the matrix is singular.
    Matrix4x4 Inverse() const;

    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of a matrix without shear. A mirroring matrix is read as the rotation that, with the
    // x scale negated (see GetLossyScale), rebuilds it.
    Quaternion GetRotation() const;
    // Lengths of the three axes; x is negative when the matrix mirrors.
    Vector3 GetLossyScale() const;
    bool IsIdentity() const { return *this == Identity(); }
};

}  // namespace Engine
