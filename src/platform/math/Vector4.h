/*
 * Does four-component float arithmetic in which w takes part like any other component, in lengths,
 * dot products, blending and equality alike. Nothing here divides by w or gives it a geometric
 * meaning; that is left to the caller. Vector3 converts in and out implicitly, and the in-place
 * operators assign the result of the value-returning ones.
 */
#pragma once
// Four-component float vector: homogeneous points, matrix rows and columns, packed parameters.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // Leaving out w gives 0, the same as lifting a Vector3, so a point that should be affected by
    // translation needs an explicit w of 1.
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue = 0.0f)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    // Spatial vectors lift with w = 0 (a direction) and drop back by losing w.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}
    // No perspective divide takes place: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide by
    // w first when converting a homogeneous point. Getting from here to Vector2 takes an explicit
    // step through Vector3, since C++ does not chain two user-defined conversions.
    constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Index order is x, y, z, w, so w is 3. The returned reference points into this vector and
    // must not outlive it.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Vector4 index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Vector4 index");
        }
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        // The length includes w, so (0, 0, 3, 4) becomes (0, 0, 0.6, 0.8), and the xyz part alone
        // is generally not unit length afterwards. Lengths of 1e-5 or less give zero.
        const float mag = Magnitude();
        return mag > 1e-5f ? Vector4(x / mag, y / mag, z / mag, w / mag) : zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator+(const Vector4& a) { return a; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }

    // Approximate: the squared length of the difference is below the float nearest to 1e-10.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // Since w counts, (1, 2, 3, 0) and (1, 2, 3, 1) differ. A Vector3 converted for the
        // comparison has w = 0 and so does not match a point with w = 1.
        return (a - b).SqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // Blending a point with w = 1 towards a direction with w = 0 at t = 0.25 gives w = 0.75,
        // so the result is no longer a plain point.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        // Each component is chosen separately, so the result can equal neither input: (1, 5, 0, 0)
        // and (3, 2, 0, 0) give (1, 2, 0, 0).
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        const float sqrMag = Dot(onNormal, onNormal);
        // Guards the division below; a near-zero onNormal has no direction to project onto.
        // Otherwise any length works: (1, 2, 3, 4) onto (0, 0, 0, 2) scales by 8 / 4 = 2 and gives
        // (0, 0, 0, 4).
        if (sqrMag < Mathf::Epsilon) return zero();
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 delta = target - current;
        const float sqrDistance = delta.SqrMagnitude();
        // A negative step skips the arrival test, whose square would hide the sign, and moves away
        // from target. The zero-distance test comes first so that the division below has a
        // non-zero length.
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From zero to (1, 1, 1, 1) the distance is 2, so a step of 0.5 moves each component by
        // 0.25.
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }

    // "(x, y, z, w)" with two decimals.
    std::string ToString() const {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
        return buffer;
    }
};

}  // namespace Engine
