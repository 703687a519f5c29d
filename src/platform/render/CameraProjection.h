#pragma once
// Where a camera is, what it sees and how that maps to the pixels of the surface it draws on.
// A camera component fills one in from its settings, its transform and its surface; every point
// conversion lives here.
//
// Coordinates: world space is left-handed with Y up; the camera looks along its +Z axis. Screen
// points are pixels of the surface with the origin at the bottom-left corner and y up; viewport
// points run 0..1 over the camera's own area (its viewport rect). In both, z is the depth in
// front of the camera: the distance from the camera along its forward axis.
#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct CameraProjection {
    bool orthographic = false;
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    // Half the height of the view, in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The camera's area of the surface, normalised (0..1).
    Rect viewport = Rect(0, 0, 1, 1);
    int surfaceWidth = 1;
    int surfaceHeight = 1;
    // Placement of the camera; scale in it is ignored.
    Matrix4x4 localToWorld;

    // The viewport rect in pixels, clipped to the surface.
    Rect GetPixelRect() const;
    float GetAspect() const;
    Vector3 GetPosition() const { return localToWorld.GetPosition(); }
    Vector3 GetForward() const;
    Matrix4x4 GetWorldToView() const;
    Matrix4x4 GetProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    // From the near plane through the point (perspective), or straight ahead (orthographic).
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;
    Ray ScreenPointToRay(const Vector2& screenPoint) const;

    // Left, right, bottom, top, near, far; the normals point into the visible volume.
    std::array<Plane, 6> GetFrustumPlanes() const;
};

// True when some of the box may lie inside the planes (it is not wholly outside one of them).
bool FrustumIntersects(const std::array<Plane, 6>& planes, const Bounds& box);

}  // namespace Engine
