#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0. The normal side is positive.
#include <cmath>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // The normal is normalised.
    Plane(const Vector3& planeNormal, float planeDistance) : normal(planeNormal.Normalized()), distance(planeDistance) {}
    Plane(const Vector3& planeNormal, const Vector3& pointOnPlane)
        : normal(planeNormal.Normalized()), distance(-Vector3::Dot(normal, pointOnPlane)) {}
    // Through three points; the normal follows the left-handed winding a -> b -> c seen from its side.
    static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
        return Plane(Vector3::Cross(b - a, c - a), a);
    }

    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    // True when the point lies on the side the normal points to.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }

    // Distance along the ray to the plane. Returns false when the ray is parallel to the plane or
    // the plane lies behind the origin; `enter` is then 0 for parallel rays and the negative
    // distance otherwise.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float offset = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-12f) {
            enter = 0.0f;
            return false;
        }
        enter = offset / along;
        return enter > 0.0f;
    }
};

}  // namespace Engine
