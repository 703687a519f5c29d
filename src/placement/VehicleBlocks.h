#pragma once
// Snap pieces that move their group: ManageRigidBodies gives the first snap group of the scene a
// rigid body, an EngineBlock offers power to the pieces of its group, and a WheelBlock turns the
// power of its group's first engine into torque on its wheel and spins its fast-turning part.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Rigidbody;
class SceneObject;
class WheelCollider;
}  // namespace Engine

namespace Snaploom {

class SnapGroup;

class ManageRigidBodies : public Engine::ComponentOf<ManageRigidBodies> {
public:
    float defaultMass = 1000.0f;

    // Gives the first snap group found a rigid body of defaultMass when it has none; gives the
    // group's body (none without a group, logged).
    Engine::Rigidbody* EnablePhysicsObject();
};

class EngineBlock : public Engine::ComponentOf<EngineBlock> {
public:
    float maxPower = 1.0f;
    float currentPowerSentToEachComponent = 1.0f;
};

class WheelBlock : public Engine::ComponentOf<WheelBlock> {
public:
    float powerReceived = 0.0f;
    // The part that shows the wheel turning (a hub, a rim); turned about its x axis.
    Engine::Ref<Engine::SceneObject> childWheelToSpinFast;
    // The wheel driven; the first one on this object or below when not set.
    Engine::Ref<Engine::WheelCollider> wheel;

    // 1 when this block faces within 20 degrees of its group's forward direction, else -1.
    static float SpinDirection(const Engine::SceneObject& block, const Engine::SceneObject& group);

protected:
    void Update() override;

private:
    bool warnedNoEngine_ = false;
};

}  // namespace Snaploom
