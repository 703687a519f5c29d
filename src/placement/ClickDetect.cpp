#include "placement/ClickDetect.h"

#include <algorithm>
#include <cmath>

#include "placement/ElementHandle.h"
#include "placement/ElementHandleManager.h"
#include "placement/InputData.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace Configurator {

using namespace Engine;
using Tool = ElementHandleManager::Tool;

void ClickDetect::Start() { lastMousePosition = Input::GetPointerPosition(); }

void ClickDetect::Update() {
    if (Input::GetPointerDown()) {
        lastMousePosition = Input::GetPointerPosition();  // no jump from where the pointer was last seen
        const Camera* camera = cam ? cam.Get() : Camera::GetMain();
        if (camera) {
            if (const auto hit = Physics::Raycast(InputData::GetRay(*camera), Mathf::Infinity, mask)) {
                const std::string name = hit->object ? hit->object->name : std::string();
                if (name == "gizmoRotY") activeSubHandle = SubHandles::Y;
                else if (name == "gizmoRotX") activeSubHandle = SubHandles::X;
            }
        }
    }
    if (Input::GetPointerUp()) activeSubHandle = SubHandles::None;
    ElementHandle* handle = ElementHandle::current.Get();
    const Tool tool = ElementHandleManager::activeTool;
    if (!handle || tool == Tool::None || !Input::GetPointer()) return;
    const Vector2 d = lastMousePosition - Input::GetPointerPosition();
    deltaPos = d;
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
    if (!handle->isInitialized) handle->Initialize();
    switch (tool) {
        case Tool::Rotation:
            if (activeSubHandle == SubHandles::Y && handle->refY) handle->refY->Rotate(Vector3(0, d.x, 0), Space::Self);
            else if (activeSubHandle == SubHandles::X && handle->refX) handle->refX->Rotate(Vector3(-d.y, 0, 0), Space::Self);
            break;
        case Tool::Scale:
            if (handle->element) {
                Vector3 scale = handle->element->GetLocalScale() - Vector3(d.x, d.y, 0) / 75.0f;
                const float floor = handle->minimalScaleFactor;
                scale = Vector3(std::max(scale.x, floor), std::max(scale.y, floor), std::max(scale.z, floor));
                handle->element->SetLocalScale(scale);
            }
            break;
        case Tool::Translation: {
            const float dpi = Input::GetScreenDpi();
            if (dpi > 0.0f && std::isfinite(dpi)) handle->MoveBy(Vector3(d.x, d.y, 0) * (-5.0f / dpi));
            break;
        }
        default: break;
    }
}

void ClickDetect::LateUpdate() { lastMousePosition = Input::GetPointerPosition(); }

}  // namespace Configurator
