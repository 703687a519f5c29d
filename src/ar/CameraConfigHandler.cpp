#include "ar/CameraConfigHandler.h"

#include "platform/render/Camera.h"

namespace Quorvel::AR {

void CameraConfigHandler::ResetViewportRectangle() {
    if (auto* camera = GetObject()->GetComponent<Engine::Camera>()) camera->rect = Engine::Rect(0, 0, 1, 1);
}

void CameraConfigHandler::ResetViewportRectangleXmin(float Xmin) {
    if (auto* camera = GetObject()->GetComponent<Engine::Camera>()) camera->rect.x = Xmin;
}

void CameraConfigHandler::ResetViewportRectangleYmin(float Ymin) {
    if (auto* camera = GetObject()->GetComponent<Engine::Camera>()) camera->rect.y = Ymin;
}

void MimicCameraParameters::Update() {
    auto* camera = GetObject()->GetComponent<Engine::Camera>();
    auto* reference = referenceCamera ? referenceCamera->GetComponent<Engine::Camera>() : nullptr;
    if (camera && reference && doMimicZoom) camera->fieldOfView = reference->fieldOfView;
}

void CameraBackgroundLayerSetter::Start() { Try(); }

void CameraBackgroundLayerSetter::Try() {
    if (GetObject()->GetChildCount() > 0) {
        GetObject()->GetChild(0)->layer = kConfigLayer;
        return;
    }
    ScheduleCall("layer", 0.5f, [this] { Try(); });
}

}  // namespace Quorvel::AR
