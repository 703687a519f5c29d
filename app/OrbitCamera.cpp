#include "OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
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
    const Vector3 position = GetOrbitPosition();
    // The line of sight passes beside the target so that the target shows at the view area's
    // middle, at any turn and distance.
    Vector3 shift;
    if (const Camera* camera = object->GetComponent<Camera>()) {
        const Vector2 offset = FramingOffset(camera->fieldOfView, camera->GetAspect(), viewArea_);
        const Vector3 ahead = (target - position).Normalized();
        const Vector3 right = Vector3::Cross(Vector3::up(), ahead).Normalized();
        const Vector3 above = Vector3::Cross(ahead, right);
        shift = (right * offset.x + above * offset.y) * distance;
    }
    object->SetPosition(position - shift);
    object->LookAt(target - shift);
}

void OrbitCamera::SetViewArea(const Rect& area) {
    if (!(area.width > 0.0f && area.height > 0.0f && std::isfinite(area.width + area.height + area.x + area.y))) {
        Engine::Log::Warning("OrbitCamera - view area ignored: " + area.ToString());
        return;
    }
    if (area == viewArea_) return;
    viewArea_ = area;
    if (framed_) Frame(framed_->bounds, framed_->verticalFieldOfView, framed_->aspect, framed_->margin);
    else Apply();
}

void OrbitCamera::Frame(const Bounds& bounds, float verticalFieldOfView, float aspect, float margin) {
    target = bounds.center;
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
    const Vector3 forward = target - GetOrbitPosition();
    const float needed = FramingDistance(bounds, forward, Vector3::up(), verticalFieldOfView, aspect, margin, viewArea_);
    framed_ = Framed{bounds, verticalFieldOfView, aspect, margin};
    maxDistance = std::max(maxDistance, needed * 2.0f);
    minDistance = std::min(minDistance, needed * 0.5f);
    distance = needed;
    Apply();
    if (const auto shown = ShownRect(bounds))
        Engine::Log::Info("OrbitCamera - framed: the box shows at " + shown->ToString() + " of the picture, whose free part is " +
                          viewArea_.ToString());
}

std::optional<Rect> OrbitCamera::ShownRect(const Bounds& bounds) const {
    const Camera* camera = GetObject()->GetComponent<Camera>();
    if (!camera) return std::nullopt;
    const Vector3 min = bounds.GetMin(), max = bounds.GetMax();
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        const Vector3 shown = camera->WorldToViewportPoint(corner);
        if (!(shown.z > 0.0f)) return std::nullopt;
        xMin = std::min(xMin, shown.x), xMax = std::max(xMax, shown.x);
        yMin = std::min(yMin, shown.y), yMax = std::max(yMax, shown.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void OrbitCamera::Drag(const Vector2& pixels) {
    // The scene follows the pointer: dragging right turns the product to the right.
    yaw -= pixels.x * degreesPerPixel;
    yaw = std::remainder(yaw, 360.0f);
    pitch -= pixels.y * degreesPerPixel;
}

void OrbitCamera::SetCamPosition(int id) {
    if (id < 0 || id >= static_cast<int>(camPositions.size())) {
        Engine::Log::Warning("OrbitCamera - no preset view " + std::to_string(id));
        return;
    }
    easeTo_ = camPositions[static_cast<std::size_t>(id)];
    // A tilt beyond the limits would never be reached.
    easeTo_.x = Mathf::Clamp(easeTo_.x, minPitch, maxPitch);
    easing_ = true;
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
            if (dragging_) easing_ = false;
        } else if (dragging_ && Input::GetPointer()) {
            Drag(Input::GetPointerDelta());
        }
        if (!Input::GetPointer() && !Input::GetPointerDown()) dragging_ = false;
    }
    if (easing_) {
        // The shorter way round for the turn.
        pitch += (easeTo_.x - pitch) * rotationInertia;
        yaw += std::remainder(easeTo_.y - yaw, 360.0f) * rotationInertia;
        if (std::fabs(easeTo_.x - pitch) < 0.01f && std::fabs(std::remainder(easeTo_.y - yaw, 360.0f)) < 0.01f) {
            pitch = easeTo_.x;
            yaw = easeTo_.y;
            easing_ = false;
        }
    }
    const float wheel = Input::GetScrollDelta().y;
    if (wheel != 0.0f && !OverInterface(Input::GetPointerPosition())) Zoom(std::pow(zoomPerStep, wheel));
    Apply();
}

}  // namespace App
