/*
 * Does value arithmetic on a pair of floats, with no shared state and no required order of calls.
 * The length-based helpers build on SqrMagnitude(): Magnitude() takes its root, and Normalized()
 * and Distance() build on that. The in-place forms, Normalize() and the compound operators,
 * compute a new vector and assign it back, so they cannot drift from the value-returning forms.
 * Helpers that divide by a length handle the degenerate case first.
 */
#pragma once
// Two-component float vector: screen and interface positions, texture coordinates.
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Returns a reference, so v[1] = 5 writes y. An index other than 0 or 1 throws, and in a
    // constant expression that throw becomes a compile error.
    constexpr float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index");
        }
    }
    constexpr float operator[](int i) const {
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index");
        }
    }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit vector in the same direction; zero for vectors too short to have a direction.
    Vector2 Normalized() const {
        // The cut-off keeps the division away from zero: (3, 4) has length 5 and gives (0.6, 0.8),
        // while (0.000005, 0) gives zero. Callers can therefore get a result of length 0 instead
        // of 1.
        const float mag = Magnitude();
        return mag > 1e-5f ? Vector2(x / mag, y / mag) : zero();
    }
    void Normalize() { *this = Normalized(); }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator+(const Vector2& a) { return a; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    // Approximate: the squared length of the difference is below the float nearest to 1e-10.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // Vectors less than about 0.00001 apart count as equal: a gap of 0.000005 squares to
        // 2.5e-11 and passes, a gap of 0.00002 squares to 4e-10 and does not. Equality is thus not
        // transitive, which rules it out as a key comparison for hashing.
        return (a - b).SqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        // With a.x = 2 and b.x = 10, t = 0.25 gives 4 and t = 1.5 runs past b to 14.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Unsigned angle in degrees, 0 when either vector has no direction.
    static float Angle(const Vector2& from, const Vector2& to) {
        // One root of the product replaces two separate magnitudes: for (1, 0) and (0, 2) it is
        // sqrt(1 * 4) = 2.
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the quotient just past 1 for parallel vectors, where acos would return
        // NaN, hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when turning from `from` to `to` is counter-clockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The z component of the 3D cross product: from (1, 0) to (0, 1) it is 1, giving +90. It
        // is 0 for exactly opposite vectors, so the sign of a 180 degree result rests on
        // Mathf::Sign(0).
        const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
        return Angle(from, to) * sign;
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        const Vector2 delta = target - current;
        const float sqrDistance = delta.SqrMagnitude();
        // The zero test prevents a division by zero below. The sign test is needed because
        // squaring would make a negative step look like a positive one; a negative step instead
        // moves away from the target.
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result (1.2, 1.6).
        return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        return v.SqrMagnitude() > maxLength * maxLength ? v.Normalized() * maxLength : v;
    }

    // "(x, y)" with two decimals.
    std::string ToString() const {
        char buffer[128];
        // Even two values of the largest float magnitude, 39 digits before the point, need about
        // 90 characters and fit.
        std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", x, y);
        return buffer;
    }
};

}  // namespace Engine
