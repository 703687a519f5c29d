#include "OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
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
    // The camera's axes for the present yaw and pitch: it looks along -offset.
    const Vector3 offset = GetOrbitPosition() - target;
    const Vector3 forward = offset.SqrMagnitude() > 0.0f ? -offset.Normalized() : Vector3::forward();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward).Normalized();
    const Vector3 up = Vector3::Cross(forward, right);
    const float keep = Mathf::Clamp(1.0f - margin, 0.1f, 1.0f);
    const float tanY = std::tan(0.5f * verticalFieldOfView * Mathf::Deg2Rad) * keep;
    const float tanX = std::tan(0.5f * verticalFieldOfView * Mathf::Deg2Rad) * std::max(aspect, 0.01f) * keep;
    // A corner c (from the centre) is at depth d + c.forward; it fits when its side offsets are
    // within the tangents times that depth.
    const Vector3 min = bounds.GetMin(), max = bounds.GetMax();
    float needed = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const Vector3 c = corner - target;
        const float ahead = Vector3::Dot(c, forward);
        needed = std::max(needed, std::fabs(Vector3::Dot(c, right)) / tanX - ahead);
        needed = std::max(needed, std::fabs(Vector3::Dot(c, up)) / tanY - ahead);
    }
    maxDistance = std::max(maxDistance, needed * 2.0f);
    minDistance = std::min(minDistance, needed * 0.5f);
    distance = std::max(needed, 0.01f);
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
