#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"

namespace Engine {

namespace {

int screenWidth = 1280;
int screenHeight = 720;

const bool registered = StaticState::Register([] {
    screenWidth = 1280;
    screenHeight = 720;
});

}  // namespace

Camera* Camera::GetMain() {
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled() && camera->GetObject()->tag == "MainCamera") return camera;
    return nullptr;
}

std::vector<Camera*> Camera::GetAllCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->isActiveAndEnabled()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

int Camera::GetScreenWidth() { return screenWidth; }

int Camera::GetScreenHeight() { return screenHeight; }

int Camera::GetSurfaceWidth() const {
    if (overrideWidth_ > 0) return overrideWidth_;
    return targetTexture ? targetTexture->GetWidth() : screenWidth;
}

int Camera::GetSurfaceHeight() const {
    if (overrideWidth_ > 0) return overrideHeight_;
    return targetTexture ? targetTexture->GetHeight() : screenHeight;
}

void Camera::SetSurfaceOverride(int width, int height) {
    overrideWidth_ = width > 0 && height > 0 ? width : 0;
    overrideHeight_ = width > 0 && height > 0 ? height : 0;
}

CameraProjection Camera::GetProjection() const {
    CameraProjection p;
    p.orthographic = orthographic;
    p.fieldOfView = fieldOfView;
    p.orthographicSize = orthographicSize;
    p.nearClipPlane = nearClipPlane;
    p.farClipPlane = farClipPlane;
    p.viewport = rect;
    p.surfaceWidth = GetSurfaceWidth();
    p.surfaceHeight = GetSurfaceHeight();
    if (const SceneObject* object = GetObject()) p.localToWorld = object->GetLocalToWorldMatrix();
    return p;
}

}  // namespace Engine
