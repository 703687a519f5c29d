#pragma once
// A wheel of the nearest Rigidbody on its object or above: its motor torque (newton metres)
// pushes the body along the wheel's forward direction laid flat (the force torque / radius, as a
// wheel that grips the ground), and its revolutions per minute follow the body's speed along that
// direction (rolling without slipping). Not a ray-cast target.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Rigidbody;

class WheelCollider : public ComponentOf<WheelCollider> {
public:
    // In metres; a wheel of no radius pushes nothing and does not turn.
    float radius = 0.35f;
    float motorTorque = 0.0f;

    // Revolutions per minute, as of the last frame (negative when rolling backwards).
    float rpm() const { return rpm_; }
    Rigidbody* attachedRigidbody() const;
    // The wheel's forward direction on the ground plane (zero when it points straight up or down).
    Vector3 GroundForward() const;

protected:
    void Update() override;

private:
    float rpm_ = 0.0f;
};

}  // namespace Engine
