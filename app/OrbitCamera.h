#pragma once
// Turns its object (a camera) around a target point: dragging with the mouse or one finger turns
// it round (yaw) and up and down (pitch), the wheel or two fingers pinching move it nearer or
// farther. Drags that start on an interface element are left to the interface. The object always
// looks at the target from `distance` away.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"

namespace App {

class OrbitCamera : public Engine::ComponentOf<OrbitCamera> {
public:
    Engine::Vector3 target;
    float distance = 6.0f;
    // Degrees: yaw 0 looks along +Z from the target's -Z side; pitch > 0 looks down from above.
    float yaw = 0.0f;
    float pitch = 12.0f;
    float minPitch = 2.0f;
    float maxPitch = 80.0f;
    float minDistance = 2.0f;
    float maxDistance = 25.0f;
    float degreesPerPixel = 0.25f;
    // One wheel step changes the distance by this factor.
    float zoomPerStep = 0.9f;

    // Preset views: x the tilt (pitch) and y the turn (yaw), degrees. SetCamPosition turns the
    // camera towards one, taking `rotationInertia` of the remaining way each frame; a drag
    // takes over at once.
    std::vector<Engine::Vector2> camPositions;
    float rotationInertia = 0.12f;
    void SetCamPosition(int id);

    // The part of the picture (viewport fractions, 0..1 from the bottom left) left free by the
    // screen's panels: the target shows at its middle, and Frame fits the box inside it. Setting
    // another one frames the last framed box again.
    const Engine::Rect& GetViewArea() const { return viewArea_; }
    void SetViewArea(const Engine::Rect& area);

    // Puts the object where yaw, pitch and distance say, looking at the target (shown at the
    // view area's middle when the object has a camera).
    void Apply();
    // Aims at the middle of `bounds` and moves in or out so that the whole box, seen from the
    // present yaw and pitch through a camera of this vertical field of view and aspect, fits
    // inside the view area with `margin` (a share of its half-width and half-height) free on every
    // side, whatever the box's width. The distance limits widen when the box needs it.
    void Frame(const Engine::Bounds& bounds, float verticalFieldOfView, float aspect, float margin = 0.12f);
    // Where the corners of `bounds` show in the object's camera's picture (viewport fractions),
    // as the smallest rectangle holding them; nothing without a camera or with a corner behind it.
    std::optional<Engine::Rect> ShownRect(const Engine::Bounds& bounds) const;
    // Where the camera is for the present settings.
    Engine::Vector3 GetOrbitPosition() const;

protected:
    void Start() override { Apply(); }
    void LateUpdate() override;

private:
    void Drag(const Engine::Vector2& pixels);
    void Zoom(float factor);

    bool dragging_ = false;
    bool easing_ = false;
    Engine::Vector2 easeTo_;  // pitch, yaw
    float pinchSpan_ = 0.0f;  // distance between two fingers last frame; 0 when not pinching
    Engine::Rect viewArea_{0, 0, 1, 1};
    struct Framed {
        Engine::Bounds bounds;
        float verticalFieldOfView;
        float aspect;
        float margin;
    };
    std::optional<Framed> framed_;
};

}  // namespace App
