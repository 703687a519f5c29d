#include "OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Framing.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"

namespace App {

using namespace Engine;

namespace {
bool OverInterface(const Vector2& screenPoint) {
    const EventSystem* events = EventSystem::current.Get();
    return events && events->isActiveAndEnabled() && events->IsPointerOverUI(screenPoint);
}
}  // namespace

Vector3 OrbitCamera::GetOrbitPosition() const {
    const float yawRad = yaw * Mathf::Deg2Rad, pitchRad = pitch * Mathf::Deg2Rad;
    const Vector3 offset(std::sin(yawRad) * std::cos(pitchRad), std::sin(pitchRad), -std::cos(yawRad) * std::cos(pitchRad));
    return target + offset * distance;
}

void OrbitCamera::Apply() {
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
    distance = Mathf::Clamp(distance, minDistance, maxDistance);
    SceneObject* object = GetObject();
    object->SetPosition(GetOrbitPosition());
    object->LookAt(target);
}

void OrbitCamera::Frame(const Bounds& bounds, float verticalFieldOfView, float aspect, float margin) {
    target = bounds.center;
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
    const Vector3 forward = target - GetOrbitPosition();
    const float needed = FramingDistance(bounds, forward, Vector3::up(), verticalFieldOfView, aspect, margin);
    maxDistance = std::max(maxDistance, needed * 2.0f);
    minDistance = std::min(minDistance, needed * 0.5f);
    distance = needed;
    Apply();
}

void OrbitCamera::Drag(const Vector2& pixels) {
    // The scene follows the pointer: dragging right turns the product to the right.
    yaw -= pixels.x * degreesPerPixel;
    yaw = std::remainder(yaw, 360.0f);
    pitch -= pixels.y * degreesPerPixel;
}

void OrbitCamera::Zoom(float factor) {
    if (std::isfinite(factor) && factor > 0.0f) distance *= factor;
}

void OrbitCamera::LateUpdate() {
    const int touches = Input::GetTouchCount();
    if (touches >= 2) {
        // Two fingers: pinch to zoom; the drag of the first finger ends.
        dragging_ = false;
        const float span = (Input::GetTouch(0).position - Input::GetTouch(1).position).Magnitude();
        if (pinchSpan_ > 0.0f && span > 0.0f) Zoom(pinchSpan_ / span);
        pinchSpan_ = span;
    } else {
        pinchSpan_ = 0.0f;
        if (Input::GetPointerDown()) {
            dragging_ = !OverInterface(Input::GetPointerPosition());
        } else if (dragging_ && Input::GetPointer()) {
            Drag(Input::GetPointerDelta());
        }
        if (!Input::GetPointer() && !Input::GetPointerDown()) dragging_ = false;
    }
    const float wheel = Input::GetScrollDelta().y;
    if (wheel != 0.0f && !OverInterface(Input::GetPointerPosition())) Zoom(std::pow(zoomPerStep, wheel));
    Apply();
}

}  // namespace App
