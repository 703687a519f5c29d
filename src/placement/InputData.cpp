/*
 * Reads the pointer through static functions and measures its movement against one stored
 * position. That position is written in LateUpdate, after the frame's Update calls, so each Update
 * in a frame measures from the same point. Without a live InputData the stored position stands
 * still and the movement grows.
 */
#include "placement/InputData.h"

#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Configurator {

using namespace Engine;

Vector2 InputData::lastMousePosition;

namespace {
Ref<InputData> instance;
const bool registered = StaticState::Register([] {
    InputData::lastMousePosition = Vector2();
    instance = nullptr;
});
}  // namespace

Vector2 InputData::GetMousePosition() { return Input::GetPointerPosition(); }

Vector2 InputData::GetMouseDelta() {
    if (Input::GetPointerDown()) return Vector2();
    return Input::GetPointerPosition() - lastMousePosition;
}

Ray InputData::GetRay() {
    const Camera* camera = Camera::GetMain();
    if (!camera) return Ray(Vector3(), Vector3());
    return GetRay(*camera);
}

Ray InputData::GetRay(const Camera& camera) { return camera.ScreenPointToRay(Input::GetPointerPosition()); }

InputData* InputData::Ensure() {
    if (InputData* existing = instance.Get()) return existing;
    // Inactive objects are searched too, so a switched-off InputData is reused rather than
    // doubled.
    if (InputData* found = FindObjectOfType<InputData>(true)) return found;
    return CreateObject("InputData")->AddComponent<InputData>();
}

void InputData::Awake() {
    if (!instance) instance = this;
}

void InputData::OnDestroy() {
    // A second InputData never became the instance, so its end must not clear the first one's
    // entry.
    if (instance == this) instance = nullptr;
}

void InputData::LateUpdate() { lastMousePosition = Input::GetPointerPosition(); }

}  // namespace Configurator
