/*
 * Does spatial arithmetic on three floats held by value, from componentwise operators up to
 * projection, reflection and signed angles. Dot() and Cross() carry the geometry: Project() scales
 * by a dot product, ProjectOnPlane() subtracts what Project() returns, and SignedAngle() takes its
 * size from Angle() and its sign from Cross(). Implicit conversions link the type to Vector2 in
 * both directions. There is no shared state; failures show up as a zero vector or a zero angle,
 * except for a bad index, which throws.
 */
#pragma once
// Three-component float vector in the engine's left-handed space: X right, Y up, Z forward.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The optional z lets two floats build a point in the z = 0 plane.
    constexpr Vector3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Plane vectors lift into space with z = 0 and drop back by losing z.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}
    // Both conversions are implicit, so a Vector3 passed where a Vector2 is expected loses z
    // silently. An expression mixing the two, such as a sum, is ambiguous and needs an explicit
    // conversion of one side.
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index");
        }
    }

    // Cheaper than Magnitude() when only comparing lengths, as long as the other side is squared
    // too. The squares overflow to infinity once a component passes about 1.8e19.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero for vectors too short to have a direction.
    Vector3 Normalized() const {
        // A NaN component makes the comparison below false, so the result is zero rather than NaN.
        const float mag = Magnitude();
        return mag > 1e-5f ? Vector3(x / mag, y / mag, z / mag) : zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator+(const Vector3& a) { return a; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }

    // Approximate: the squared length of the difference is below the float nearest to 1e-10.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        // An absolute tolerance of about 0.00001 in distance, whatever the size of the vectors.
        // For large coordinates neighbouring floats lie further apart than that, so the test
        // becomes an exact one.
        return (a - b).SqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula; in this left-handed space Cross(right, up) is forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Swapping a and b negates the result, and parallel inputs give zero. The length is |a|
        // |b| times the sine of the angle between them, so it is 1 only for perpendicular unit
        // vectors.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Unsigned angle in degrees, 0 when either vector has no direction.
    static float Angle(const Vector3& from, const Vector3& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // The clamp absorbs rounding beyond -1 or 1, which acos would turn into NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees with the sign of the rotation about `axis` that takes from to to.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // From forward to right about up, the cross product is (0, 1, 0) and the dot product 1, so
        // the result is +90, matching the turn direction used by Quaternion. Only the sign of the
        // dot product counts, so axis may have any length. The size is the full angle between the
        // vectors, not the angle seen along axis.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0)
        // gives 6 / 4 = 1.5, times (2, 0, 0), which is (3, 0, 0).
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon) return zero();
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    // Removes the part of v along the normal, so (3, 4, 0) with normal up leaves (3, 0, 0). When
    // the normal is too short, Project() returns zero and v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // Mirror of a direction off the plane with the given unit normal.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        // For (1, -1, 0) and normal up, the dot product is -1 and the result (1, 1, 0). The
        // normal's side does not matter since its sign cancels, but its length does: the
        // subtracted part grows with the length squared.
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float sqrDistance = delta.SqrMagnitude();
        // Returning target itself lands exactly on it, so a loop that steps repeatedly can end
        // without overshooting or rounding drift.
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        // Compares squares so that vectors already within the limit cost no root and are returned
        // unchanged.
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }

    // "(x, y, z)" with two decimals.
    std::string ToString() const {
        char buffer[192];
        std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", x, y, z);
        return buffer;
    }
};

}  // namespace Engine
