/*
 * Recognizes a short press and release and turns it into a pick of the element under the pointer.
 * Update times the tap and filters out those on the interface, GetElement casts a ray and looks
 * for the handle above the object hit, and Flash marks the product for a moment. The pick is
 * announced by name through onElementSelected; making the handle current is left to the listeners.
 */
#include "placement/ElementSelector.h"

#include "placement/ElementHandle.h"
#include "placement/SnapGhostable.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRaycaster.h"

namespace Configurator {

using Engine::Input;
using Engine::Vector2;

namespace {

// A camera tagged "MainCamera" wins wherever it stands in the list; otherwise the first one found
// serves, and null means there is none.
Engine::Camera* MainCamera() {
    Engine::Camera* first = nullptr;
    for (Engine::Camera* camera : Engine::FindObjectsOfType<Engine::Camera>()) {
        if (camera->GetObject()->tag == "MainCamera") return camera;
        if (!first) first = camera;
    }
    return first;
}

std::string Text(const Vector2& point) { return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")"; }

}  // namespace

void ElementSelector::ToggleRaySelection() {
    raySelectionActive = !raySelectionActive;
    onSelectorState.Invoke(raySelectionActive);
}

bool ElementSelector::IsOnGUI(const Vector2& screenPosition) { return !Engine::UIRaycaster::RaycastAll(screenPosition).empty(); }

void ElementSelector::Update() {
    tapDetected = false;
    const int touches = Input::GetTouchCount();
    const bool oneTouch = touches == 1;
    // Stationary stands for no usable touch: it is neither a press nor a release, so a second
    // finger cannot start or end a tap through this path.
    const auto phase = oneTouch ? Input::GetTouch(0).phase : Engine::TouchPhase::Stationary;
    const bool press = Input::GetPointerDown() || (oneTouch && phase == Engine::TouchPhase::Began);
    const bool release = Input::GetPointerUp() || (oneTouch && (phase == Engine::TouchPhase::Ended));
    if (press) {
        downTimeStamp = Engine::Time::time();
        downFrame_ = Engine::Time::frameCount();
        pressed_ = true;
    }
    // A release counts only after a press seen in an earlier frame.
    if (!release || !pressed_ || press) return;
    pressed_ = false;
    // A release in the very next frame is a tap however long that frame took: on a slow device a
    // frame alone can outlast the tap time.
    const bool nextFrame = Engine::Time::frameCount() - downFrame_ <= 1;
    // With a tapDuration of 0.2, a press at 5.0 released at 5.15 is a tap, and one released at 5.3
    // is not, unless it came in the next frame.
    if (!nextFrame && Engine::Time::time() - downTimeStamp >= tapDuration) return;
    // Set before the checks below, so a tap is reported even when it selects nothing. It lasts
    // until the next Update.
    tapDetected = true;
    if (trigger == TriggerType::Toggle && !raySelectionActive) return;
    const Vector2 position = oneTouch ? Input::GetTouch(0).position : Input::GetPointerPosition();
    // The exact point (0, 0) is taken as no position.
    if ((position.x == 0.0f && position.y == 0.0f) || IsOnGUI(position)) return;
    GetElement(position);
}

ElementHandle* ElementSelector::GetElement(const Vector2& screenPosition) {
    Engine::Log::Info("Getting Element at " + Text(screenPosition));
    Engine::Camera* camera = MainCamera();
    if (!camera) return nullptr;
    const auto hit = Engine::Physics::Raycast(camera->ScreenPointToRay(screenPosition), maxDistance, layerMask);
    if (!hit || !hit->object) return nullptr;
    Engine::SceneObject* object = hit->object.Get();
    Engine::Log::Info(object->name + " : " + std::to_string(object->layer) + " > " + std::to_string(hit->distance));
    // The ray hits a collider somewhere below the handle, so the search goes up through the
    // parents.
    ElementHandle* handle = object->GetComponentInParent<ElementHandle>(true);
    if (!handle) return nullptr;
    Flash(handle->activeProduct.Get());
    onElementSelected.Invoke(handle->GetObject()->name);
    // One successful pick ends the selection mode. The earlier returns leave it on, so a miss can
    // be tried again.
    raySelectionActive = false;
    onSelectorState.Invoke(false);
    return handle;
}

void ElementSelector::Flash(Engine::SceneObject* object) {
    if (!object) return;
    Engine::Ref<Engine::SceneObject> target(object);
    auto ghosts = object->GetComponentsInChildren<Snaploom::SnapGhostable>(true);
    if (ghosts.empty()) return;
    for (Snaploom::SnapGhostable* ghost : ghosts) ghost->MakeGhost();
    // The product may be destroyed before the delay ends, so the call keeps a Ref to test and
    // collects the ghosts afresh instead of holding their pointers.
    ScheduleCall("flash", flashSeconds, [target] {
        if (!target) return;
        for (Snaploom::SnapGhostable* ghost : target->GetComponentsInChildren<Snaploom::SnapGhostable>(true)) ghost->UnGhost();
    });
}

}  // namespace Configurator
