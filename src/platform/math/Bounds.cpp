/*
 * Builds, grows, queries and transforms an axis-aligned box stored as a center and half sizes. The
 * size and min/max setters pass through Abs, which keeps the extents non-negative; the queries
 * rely on that, since they compare faces from GetMin and GetMax without checking which is lower.
 * Growing goes through SetMinMax, while Transformed writes both fields directly.
 */
#include "platform/math/Bounds.h"

#include <cmath>
#include <limits>

#include "platform/math/Matrix4x4.h"

namespace Engine {

namespace {
Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

Bounds::Bounds(const Vector3& boxCenter, const Vector3& size) : center(boxCenter), extents(Abs(size) * 0.5f) {}

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetSize(const Vector3& size) { extents = Abs(size) * 0.5f; }

void Bounds::SetExtents(const Vector3& value) { extents = Abs(value); }

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    center = (min + max) * 0.5f;
    extents = Abs(max - min) * 0.5f;
}

// A box has no empty state: even at zero size it counts as the point at its center. To bound a set
// of points, start from the first point, not from a default box.
void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(GetMin(), point), Vector3::Max(GetMax(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(GetMin(), other.GetMin()), Vector3::Max(GetMax(), other.GetMax()));
}

void Bounds::Expand(float amount) { Expand(Vector3(amount, amount, amount)); }

// Half the amount goes to each side. Abs mirrors a shrink that passes zero: extents 1 with amount
// -6 give 1 - 3 = -2, stored as 2.
void Bounds::Expand(const Vector3& amount) { extents = Abs(extents + amount * 0.5f); }

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 min = GetMin(), max = GetMax();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 aMin = GetMin(), aMax = GetMax(), bMin = other.GetMin(), bMax = other.GetMax();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
           aMax.z >= bMin.z;
}

// Clamps each axis on its own, so a point inside comes back unchanged and SqrDistance is then 0.
Vector3 Bounds::ClosestPoint(const Vector3& point) const { return Vector3::Max(GetMin(), Vector3::Min(point, GetMax())); }

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    // Slab test: intersect the parameter intervals of the three pairs of faces.
    const Vector3 min = GetMin(), max = GetMax();
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces would divide by almost zero. It misses if the
        // origin is outside the slab; otherwise this axis sets no limit.
        if (std::fabs(d) < 1e-12f) {
            if (o < min[axis] || o > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - o) / d;
        float t1 = (max[axis] - o) / d;
        // A negative direction reaches the max face first, so order the two before narrowing the
        // interval.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tNear) tNear = t0;
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) return false;
    }
    if (tFar < 0.0f) return false;
    // The result counts in multiples of ray.direction. For x faces at -1 and 1, origin x = -3 and
    // direction (1, 0, 0) give 2 and 4, so 2 is returned. On a miss, *distance is left untouched.
    if (distance) *distance = tNear > 0.0f ? tNear : 0.0f;
    return true;
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    // Centre moves with the full transform; each new half size is the sum of the absolute
    // contributions of the three old half axes.
    const Vector3 newCenter = matrix.MultiplyPoint3x4(center);
    Vector3 newExtents;
    for (int row = 0; row < 3; ++row) {
        // A quarter turn about Z takes extents (1, 2, 3) to (2, 1, 3). Sums of absolute terms
        // cannot go negative, so no Abs is needed.
        newExtents[row] = std::fabs(matrix(row, 0)) * extents.x + std::fabs(matrix(row, 1)) * extents.y +
                          std::fabs(matrix(row, 2)) * extents.z;
    }
    Bounds b;
    b.center = newCenter;
    b.extents = newExtents;
    return b;
}

std::string Bounds::ToString() const { return "Center: " + center.ToString() + ", Extents: " + extents.ToString(); }

}  // namespace Engine
