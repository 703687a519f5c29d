#include "placement/VehicleBlocks.h"

#include "placement/SnapPiece.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace Snaploom {

Engine::Rigidbody* ManageRigidBodies::EnablePhysicsObject() {
    SnapGroup* group = Engine::FindObjectOfType<SnapGroup>();
    if (!group) {
        Engine::Log::Warning("ManageRigidBodies - no snap group to give a rigid body");
        return nullptr;
    }
    Engine::SceneObject* object = group->GetObject();
    if (auto* body = object->GetComponent<Engine::Rigidbody>()) return body;
    auto* body = object->AddComponent<Engine::Rigidbody>();
    body->mass = defaultMass;
    Engine::Log::Info("ManageRigidBodies - " + object->name + " has a rigid body of " + std::to_string(body->EffectiveMass()) + " kg");
    return body;
}

float WheelBlock::SpinDirection(const Engine::SceneObject& block, const Engine::SceneObject& group) {
    return Engine::Vector3::Angle(block.GetForward(), group.GetForward()) <= 20.0f ? 1.0f : -1.0f;
}

void WheelBlock::Update() {
    if (!wheel) wheel = GetObject()->GetComponentInChildren<Engine::WheelCollider>(true);
    SnapGroup* group = GetObject()->GetComponentInParent<SnapGroup>(true);
    EngineBlock* engine = nullptr;
    if (group)
        for (EngineBlock* candidate : group->GetObject()->GetComponentsInChildren<EngineBlock>(true)) {
            engine = candidate;
            break;
        }
    powerReceived = engine ? engine->currentPowerSentToEachComponent : 0.0f;
    if (!(powerReceived > 0.0f)) {
        // Once per loss of power, not every frame.
        if (!warnedNoEngine_) Engine::Log::Info(GetObject()->name + " :( :( no engine :( :(");
        warnedNoEngine_ = true;
        if (wheel) wheel->motorTorque = 0.0f;
        return;
    }
    warnedNoEngine_ = false;
    if (!wheel) return;
    wheel->motorTorque = powerReceived;
    if (Engine::SceneObject* spinning = childWheelToSpinFast.Get()) {
        const float degrees = SpinDirection(*GetObject(), *group->GetObject()) * Engine::Time::deltaTime() * wheel->rpm() / 60.0f * 360.0f;
        spinning->SetLocalRotation(spinning->GetLocalRotation() * Engine::Quaternion::AngleAxis(degrees, Engine::Vector3::right()));
    }
}

}  // namespace Snaploom
