/*
 * Gathers forces during a frame and turns them into velocity and movement in LateUpdate. AddForce
 * only sums, so the order of the calls hardly matters; Step uses up the sum and writes the new
 * position to the object.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace Engine {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::AddForce(const Vector3& force) {
    if (!Finite(force)) {
        Log::Warning("Rigidbody " + GetObject()->name + ": a force that is not a number is ignored");
        return;
    }
    force_ = force_ + force;
}

float Rigidbody::EffectiveMass() const {
    if (std::isfinite(mass) && mass > 0.0f) return mass;
    if (!warned_) {
        Log::Warning("Rigidbody " + GetObject()->name + ": mass " + std::to_string(mass) + " is no mass; 1 is used");
        warned_ = true;
    }
    return 1.0f;
}

void Rigidbody::Step(float seconds) {
    // The sum is taken and cleared before the early returns, so a kinematic body or an empty step
    // drops its forces instead of saving them up.
    const Vector3 force = force_;
    force_ = Vector3();
    if (isKinematic) return;
    const float dt = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxStep) : 0.0f;
    if (dt <= 0.0f) return;
    Vector3 acceleration = force * (1.0f / EffectiveMass());
    if (useGravity) acceleration = acceleration + Gravity();
    velocity = velocity + acceleration * dt;
    // With drag 2 and a step of 0.1 the velocity keeps 0.8 of itself; the outer max stops a large
    // drag from reversing it.
    velocity = velocity * std::max(0.0f, 1.0f - std::max(0.0f, drag) * dt);
    if (!Finite(velocity)) velocity = Vector3();
    SceneObject* object = GetObject();
    object->SetPosition(object->GetPosition() + velocity * dt);
}

void Rigidbody::LateUpdate() { Step(Time::deltaTime()); }

}  // namespace Engine
