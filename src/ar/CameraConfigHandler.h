#pragma once
// Viewport changes of the camera on the same object (normalised rectangle).
#include "platform/core/Component.h"

namespace Quorvel::AR {

class CameraConfigHandler : public Engine::ComponentOf<CameraConfigHandler> {
public:
    void ResetViewportRectangle();                 // the whole screen (0, 0, 1, 1)
    void ResetViewportRectangleXmin(float Xmin);   // only the x origin
    void ResetViewportRectangleYmin(float Ymin);   // only the y origin
};

// Each frame, while doMimicZoom is set, the camera on the same object takes the reference
// camera's field of view.
class MimicCameraParameters : public Engine::ComponentOf<MimicCameraParameters> {
public:
    Engine::Ref<Engine::SceneObject> referenceCamera;
    bool doMimicZoom = true;

protected:
    void Update() override;
};

// Puts the first child of its object (the camera image plane) on the "Config" layer, at start
// and then every half second until the object has a child.
class CameraBackgroundLayerSetter : public Engine::ComponentOf<CameraBackgroundLayerSetter> {
public:
    int videoLayer = 0;  // not read
    static constexpr int kConfigLayer = 8;  // the layer named "Config"

protected:
    void Start() override;

private:
    void Try();
};

}  // namespace Quorvel::AR
