#pragma once
// Axis-aligned box by centre and half size (extents). The extents are never negative: a box made
// from a centre and a negative size, or from a minimum above its maximum, covers the same box as
// the mirrored size, so min <= max always holds per axis.
#include <string>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Matrix4x4;

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    Bounds(const Vector3& boxCenter, const Vector3& size);
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 GetSize() const { return extents * 2.0f; }
    Vector3 GetMin() const { return center - extents; }
    Vector3 GetMax() const { return center + extents; }
    void SetSize(const Vector3& size);
    void SetExtents(const Vector3& value);
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box to include the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Adds `amount` to the size on every axis (half on each side).
    void Expand(float amount);
    void Expand(const Vector3& amount);

    // Inclusive on the faces.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
    // Distance along the ray to where it enters the box (0 when the origin is inside); false when
    // the ray misses the box or the box lies behind the origin.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;

    // The axis-aligned box around this box after the transform (all eight corners).
    Bounds Transformed(const Matrix4x4& matrix) const;

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

    // "Center: (x, y, z), Extents: (x, y, z)"
    std::string ToString() const;
};

}  // namespace Engine
