#pragma once
// Unit quaternion for rotations in the left-handed space (X right, Y up, Z forward). A positive
// angle about an axis turns clockwise when looking from the axis' positive end towards the origin:
// 90 degrees about Y takes forward to right, 90 about X takes up to forward, 90 about Z takes
// right to up. Euler angles are applied Z first, then X, then Y.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // default-constructed quaternions are the identity, so transforms start unrotated

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

    // Rotation by angles in degrees: about Z, then X, then Y (q = qY * qX * qZ).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        const double hx = xDeg * (3.14159265358979323846 / 360.0);
        const double hy = yDeg * (3.14159265358979323846 / 360.0);
        const double hz = zDeg * (3.14159265358979323846 / 360.0);
        const double sx = std::sin(hx), cx = std::cos(hx);
        const double sy = std::sin(hy), cy = std::cos(hy);
        const double sz = std::sin(hz), cz = std::cos(hz);
        return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
                static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
    }
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }

    // Rotation of angleDeg about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis) {
        const Vector3 n = axis.Normalized();
        if (n.SqrMagnitude() == 0.0f) return Identity();
        const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Angle in degrees (0..360) and unit axis of this rotation; the axis is right() for the identity.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // Rotation taking forward() to `forward` and up() as close to `up` as possible. A zero forward
    // gives the identity; an up parallel to forward falls back to the shortest turn onto forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation taking the direction `from` to the direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation whose images of right(), up() and forward() are the given orthonormal axes.
    static Quaternion FromAxes(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quaternion Inverse(const Quaternion& q) {
        const float sqrMag = Dot(q, q);
        if (sqrMag == 0.0f) return Identity();
        const float inv = 1.0f / sqrMag;
        return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
    }
    // Angle in degrees between two rotations; q and -q count as the same rotation.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // Within 1e-6 of 1 the float acos only returns noise (up to ~0.16 degrees), so that is 0.
        const float absDot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        if (absDot > 1.0f - 1e-6f) return 0.0f;
        return std::acos(absDot) * 2.0f * Mathf::Rad2Deg;
    }

    static Quaternion Normalize(const Quaternion& q) {
        const float mag = std::sqrt(Dot(q, q));
        if (mag < 1e-30f) return Identity();
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    Quaternion Normalized() const { return Normalize(*this); }

    // Interpolations take the shorter way round; t is clamped to 0..1 except in the Unclamped forms.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past to.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Angles in degrees, each in [0, 360), that rebuild this rotation with Euler(). At the gimbal
    // lock (x = +-90) the z angle is 0 and y carries the whole turn about the vertical.
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

    // Composition: (a * b) rotates by b first, then by a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a point or direction.
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        // v' = v + w t + u x t with u = (x, y, z), t = 2 (u x v)
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }

    // Equal when the dot product exceeds 0.999999: the same quaternion up to rounding. The negated
    // quaternion is the same rotation but not equal here; Angle() treats both as one.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 0.999999f; }

    // "(x, y, z, w)" with five decimals.
    std::string ToString() const {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
        return buffer;
    }
};

}  // namespace Engine
