/*
 * Turns motor torque into a force on the body above and reads the wheel's turning rate back from
 * that body's velocity.
 */
#include "platform/physics/WheelCollider.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

Rigidbody* WheelCollider::attachedRigidbody() const { return GetObject()->GetComponentInParent<Rigidbody>(); }

Vector3 WheelCollider::GroundForward() const {
    const Vector3 forward = GetObject()->GetForward();
    const Vector3 flat(forward.x, 0.0f, forward.z);
    const float length = flat.Magnitude();
    // A nearly vertical forward direction has no reliable heading, so zero is returned, which
    // makes both push and rpm zero.
    return length > 1e-6f ? flat * (1.0f / length) : Vector3();
}

void WheelCollider::Update() {
    Rigidbody* body = attachedRigidbody();
    if (!body || !(radius > 0.0f) || !std::isfinite(radius)) {
        rpm_ = 0.0f;
        return;
    }
    const Vector3 forward = GroundForward();
    if (motorTorque != 0.0f && std::isfinite(motorTorque)) body->AddForce(forward * (motorTorque / radius));
    // At 10 m/s and radius 0.35 the circumference is about 2.2 m, giving roughly 273 rpm.
    rpm_ = Vector3::Dot(body->velocity, forward) / (2.0f * Mathf::PI * radius) * 60.0f;
}

}  // namespace Engine
