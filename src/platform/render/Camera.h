#pragma once
// A view of the scene: perspective or orthographic, its clip planes, which layers it sees, how it
// clears, the part of the surface it covers (viewport rect, normalised), its order among cameras
// (lower depth draws first) and where it draws (the screen, or its target texture).
//
// The camera looks along its object's +Z axis. Screen points are pixels of the camera's surface
// (the screen, or its target) with the origin bottom-left and y up; z in screen and viewport
// points is the depth in front of the camera along its forward axis. The screen's size is set by
// the renderer (SetScreenSize) at each frame.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/render/CameraClearFlags.h"
#include "platform/render/CameraProjection.h"
#include "platform/render/RenderTarget.h"

namespace Engine {

class Camera : public ComponentOf<Camera> {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Bit i set: objects on layer i are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    Rect rect = Rect(0, 0, 1, 1);
    float depth = 0.0f;
    // Draw into this picture instead of the screen.
    std::shared_ptr<RenderTarget> targetTexture;

    // The first active and enabled camera whose object is tagged "MainCamera"; none otherwise.
    static Camera* GetMain();
    // Active and enabled cameras, by depth (equal depths in scene order).
    static std::vector<Camera*> GetAllCameras();

    static void SetScreenSize(int width, int height);
    static int GetScreenWidth();
    static int GetScreenHeight();

    // Size of the surface the camera draws on: its target's, or the screen's.
    int GetSurfaceWidth() const;
    int GetSurfaceHeight() const;
    // While set (width > 0), the surface size used instead; the renderer sets it for one-off
    // pictures of other sizes.
    void SetSurfaceOverride(int width, int height);
    // The override's size; 0 when none is set.
    int GetSurfaceOverrideWidth() const { return overrideWidth_; }
    int GetSurfaceOverrideHeight() const { return overrideHeight_; }
    // The viewport rect in pixels of the surface.
    Rect GetPixelRect() const { return GetProjection().GetPixelRect(); }
    int GetPixelWidth() const { return static_cast<int>(GetPixelRect().width); }
    int GetPixelHeight() const { return static_cast<int>(GetPixelRect().height); }
    float GetAspect() const { return GetProjection().GetAspect(); }

    // The settings, placement and surface as one value.
    CameraProjection GetProjection() const;
    Matrix4x4 GetWorldToCameraMatrix() const { return GetProjection().GetWorldToView(); }
    Matrix4x4 GetProjectionMatrix() const { return GetProjection().GetProjectionMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const { return GetProjection().WorldToScreenPoint(world); }
    Vector3 WorldToViewportPoint(const Vector3& world) const { return GetProjection().WorldToViewportPoint(world); }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const { return GetProjection().ScreenToWorldPoint(screen); }
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const { return GetProjection().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(const Vector3& screen) const { return GetProjection().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const { return GetProjection().ViewportToScreenPoint(viewport); }
    Ray ScreenPointToRay(const Vector2& screen) const { return GetProjection().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(const Vector2& viewport) const { return GetProjection().ViewportPointToRay(viewport); }
    // Left, right, bottom, top, near, far; normals point into the view.
    std::array<Plane, 6> GetFrustumPlanes() const { return GetProjection().GetFrustumPlanes(); }

private:
    int overrideWidth_ = 0;
    int overrideHeight_ = 0;
};

}  // namespace Engine
