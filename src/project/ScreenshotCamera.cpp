/*
 * Swaps a camera's culling mask for the screenshot's and later puts the saved one back; Apply has
 * to come before Restore, and a second Apply in between would save the screenshot mask as the
 * default.
 */
#include "project/ScreenshotCamera.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Configurator {

// Null when `cam` is not set and there is no object, or no camera on it.
Engine::Camera* ScreenshotCamera::FindCamera() const {
    if (Engine::Camera* camera = cam.Get()) return camera;
    return GetObject() ? GetObject()->GetComponent<Engine::Camera>() : nullptr;
}

void ScreenshotCamera::ApplyScreenshotCameraParameters() {
    Engine::Camera* camera = FindCamera();
    if (!camera) {
        Engine::Log::Error("Screenshot camera was not found");
        return;
    }
    defaultLayerMask = camera->cullingMask;
    camera->cullingMask = screenshotLayerMask;
}

void ScreenshotCamera::RestoreDefaultCameraParameters() {
    if (Engine::Camera* camera = FindCamera()) camera->cullingMask = defaultLayerMask;
}

}  // namespace Configurator
