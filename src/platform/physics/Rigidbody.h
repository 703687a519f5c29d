#pragma once
// A body moved by the forces put on it: each frame, after every component's Update has added its
// forces, the body's velocity takes the acceleration (forces / mass, plus gravity when it is on),
// loses its drag, and moves the object (semi-implicit Euler). The engine has no contacts: gravity
// is off unless asked for, since a falling body would fall for ever. Kinematic bodies ignore
// forces and keep still unless moved by others.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace Engine {

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    // In kilograms; a mass that is not a positive finite number counts as 1 (logged once).
    float mass = 1.0f;
    // World velocity in metres per second.
    Vector3 velocity;
    // Share of the velocity lost per second (0: none).
    float drag = 0.0f;
    bool useGravity = false;
    bool isKinematic = false;
    // Longest step integrated at once: a slow frame must not throw the body away.
    static constexpr float kMaxStep = 0.1f;
    static Vector3 Gravity() { return {0.0f, -9.81f, 0.0f}; }

    // A world force in newtons, applied at the next step.
    void AddForce(const Vector3& force);
    const Vector3& PendingForce() const { return force_; }
    // The mass the steps use.
    float EffectiveMass() const;
    // Integrates `seconds` (clamped to [0, kMaxStep]) and clears the pending force.
    void Step(float seconds);

protected:
    void LateUpdate() override;

private:
    Vector3 force_;
    mutable bool warned_ = false;
};

}  // namespace Engine
