#include "platform/render/CameraProjection.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ViewSetup.h"

namespace Engine {

namespace {

Matrix4x4 PoseWithoutScale(const Matrix4x4& m) { return Matrix4x4::TRS(m.GetPosition(), m.GetRotation(), Vector3::one()); }

}  // namespace

Rect CameraProjection::GetPixelRect() const {
    const float w = static_cast<float>(std::max(surfaceWidth, 1)), h = static_cast<float>(std::max(surfaceHeight, 1));
    const Rect r = viewport.Ordered();
    const float x0 = Mathf::Clamp01(r.xMin()) * w, x1 = Mathf::Clamp01(r.xMax()) * w;
    const float y0 = Mathf::Clamp01(r.yMin()) * h, y1 = Mathf::Clamp01(r.yMax()) * h;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

float CameraProjection::GetAspect() const {
    const Rect r = GetPixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Vector3 CameraProjection::GetForward() const { return localToWorld.GetRotation() * Vector3::forward(); }

Matrix4x4 CameraProjection::GetWorldToView() const { return MakeWorldToView(PoseWithoutScale(localToWorld)); }

Matrix4x4 CameraProjection::GetProjectionMatrix() const {
    const float aspect = GetAspect();
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 CameraProjection::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = GetWorldToView().MultiplyPoint3x4(world);
    const float depth = -view.z;
    float x = 0, y = 0;
    if (orthographic) {
        x = view.x / (orthographicSize * GetAspect());
        y = view.y / orthographicSize;
    } else {
        const float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // A point in the camera's plane has no picture position; keep it finite.
        const float d = std::fabs(depth) > 1e-12f ? depth : 1e-12f;
        x = view.x / (d * t * GetAspect());
        y = view.y / (d * t);
    }
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

Vector3 CameraProjection::ViewportToScreenPoint(const Vector3& p) const {
    const Rect r = GetPixelRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, p.z};
}

Vector3 CameraProjection::ScreenToViewportPoint(const Vector3& p) const {
    const Rect r = GetPixelRect();
    return {r.width > 0 ? (p.x - r.x) / r.width : 0.0f, r.height > 0 ? (p.y - r.y) / r.height : 0.0f, p.z};
}

Vector3 CameraProjection::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 CameraProjection::ViewportToWorldPoint(const Vector3& p) const {
    const float nx = p.x * 2.0f - 1.0f, ny = p.y * 2.0f - 1.0f, depth = p.z;
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = depth * std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Camera local space: +Z forward.
    const Vector3 local(nx * halfHeight * GetAspect(), ny * halfHeight, depth);
    return PoseWithoutScale(localToWorld).MultiplyPoint3x4(local);
}

Vector3 CameraProjection::ScreenToWorldPoint(const Vector3& p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Ray CameraProjection::ViewportPointToRay(const Vector2& p) const {
    const Vector3 onNear = ViewportToWorldPoint(Vector3(p.x, p.y, nearClipPlane));
    if (orthographic) return Ray(onNear, GetForward());
    return Ray(onNear, onNear - GetPosition());
}

Ray CameraProjection::ScreenPointToRay(const Vector2& p) const {
    const Vector3 v = ScreenToViewportPoint(Vector3(p.x, p.y, 0));
    return ViewportPointToRay(Vector2(v.x, v.y));
}

std::array<Plane, 6> CameraProjection::GetFrustumPlanes() const {
    const Matrix4x4 clip = GetProjectionMatrix() * GetWorldToView();
    const Vector4 r0 = clip.GetRow(0), r1 = clip.GetRow(1), r2 = clip.GetRow(2), r3 = clip.GetRow(3);
    auto make = [](const Vector4& v) {
        const Vector3 n(v.x, v.y, v.z);
        const float length = n.Magnitude();
        Plane plane;
        plane.normal = length > 0 ? n / length : Vector3::up();
        plane.distance = length > 0 ? v.w / length : 0.0f;
        return plane;
    };
    return {make(r3 + r0), make(r3 - r0), make(r3 + r1), make(r3 - r1), make(r3 + r2), make(r3 - r2)};
}

bool FrustumIntersects(const std::array<Plane, 6>& planes, const Bounds& box) {
    for (const Plane& plane : planes) {
        // The box corner farthest along the plane's normal.
        const Vector3 e = box.extents;
        const float reach = std::fabs(plane.normal.x) * e.x + std::fabs(plane.normal.y) * e.y + std::fabs(plane.normal.z) * e.z;
        if (plane.GetDistanceToPoint(box.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace Engine
