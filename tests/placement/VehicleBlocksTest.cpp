// Snap groups that move: a rigid body given to the first group, and a wheel block that drives
// its group with the power of the group's engine block.
#include <gtest/gtest.h>

#include "placement/SnapPiece.h"
#include "placement/VehicleBlocks.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/core/Runtime.h"
#include "platform/math/Quaternion.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// A cart: a snap group facing +z with an engine block and two wheel blocks, one turned round.
struct Cart {
    SceneObject* group = Engine::CreateObject("Chariot");
    Snaploom::EngineBlock* engine = nullptr;
    Snaploom::WheelBlock* front = nullptr;
    Snaploom::WheelBlock* back = nullptr;
    Cart() {
        group->AddComponent<Snaploom::SnapGroup>();
        engine = Engine::CreateObject("Moteur", group)->AddComponent<Snaploom::EngineBlock>();
        front = Wheel("Roue avant", 0.0f);
        back = Wheel("Roue arriere", 180.0f);
    }
    Snaploom::WheelBlock* Wheel(const char* name, float turn) {
        SceneObject* object = Engine::CreateObject(name, group);
        object->SetLocalRotation(Engine::Quaternion::Euler(0, turn, 0));
        auto* block = object->AddComponent<Snaploom::WheelBlock>();
        block->childWheelToSpinFast = Engine::CreateObject("Jante", object);
        object->AddComponent<Engine::WheelCollider>()->radius = 0.25f;
        return block;
    }
    static float SpunAboutX(const Snaploom::WheelBlock* block) {
        float angle = 0;
        Vector3 axis;
        block->childWheelToSpinFast->GetLocalRotation().ToAngleAxis(angle, axis);
        return angle * (axis.x < 0 ? -1.0f : 1.0f);
    }
};

TEST(VehicleBlocks, WheelBlocksDriveTheGroupWithTheirEnginesPowerAndSpinByTheirFacing) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    auto* manager = Engine::CreateObject("Physique")->AddComponent<Snaploom::ManageRigidBodies>();
    EXPECT_EQ(manager->EnablePhysicsObject(), nullptr);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "no snap group"), 1);

    Cart cart;
    Engine::Rigidbody* body = manager->EnablePhysicsObject();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetObject(), cart.group);
    EXPECT_EQ(body->mass, 1000.0f);
    EXPECT_EQ(manager->EnablePhysicsObject(), body) << "one body per group";
    cart.engine->currentPowerSentToEachComponent = 100.0f;
    for (int frame = 0; frame < 30; ++frame) runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(cart.front->powerReceived, 100.0f);
    // Both wheels push with 100 / 0.25 N, the turned one backwards: the cart stays, the wheels
    // turn no more than its speed says.
    EXPECT_NEAR(body->velocity.z, 0.0f, 1e-4f);
    // With the turned wheel gone the cart runs forward and the front rim spins forward.
    Engine::Destroy(cart.back->GetObject());
    for (int frame = 0; frame < 30; ++frame) runtime.Step(1.0f / 60.0f);
    EXPECT_GT(body->velocity.z, 0.1f);
    EXPECT_GT(Cart::SpunAboutX(cart.front), 1.0f);
    EXPECT_EQ(Snaploom::WheelBlock::SpinDirection(*cart.front->GetObject(), *cart.group), 1.0f);

    // Without an engine: no push, one log line.
    Engine::Destroy(cart.engine->GetObject());
    for (int frame = 0; frame < 5; ++frame) runtime.Step(1.0f / 60.0f);
    const float speed = body->velocity.z;
    runtime.Step(1.0f / 60.0f);
    EXPECT_NEAR(body->velocity.z, speed, 1e-6f);
    EXPECT_EQ(cart.front->GetObject()->GetComponent<Engine::WheelCollider>()->motorTorque, 0.0f);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, " :( :( no engine :( :("), 1);
}

TEST(VehicleBlocks, AWheelBlockSpinsBackwardsWhenItFacesAwayFromItsGroup) {
    struct Case {
        float turn, direction;
    } const cases[] = {{0, 1}, {19, 1}, {-19, 1}, {21, -1}, {90, -1}, {180, -1}};
    Engine::Runtime runtime;
    SceneObject* group = Engine::CreateObject("Groupe");
    group->SetLocalRotation(Engine::Quaternion::Euler(0, 40, 0));
    for (const Case& c : cases) {
        SceneObject* block = Engine::CreateObject("Bloc", group);
        block->SetLocalRotation(Engine::Quaternion::Euler(0, c.turn, 0));
        EXPECT_EQ(Snaploom::WheelBlock::SpinDirection(*block, *group), c.direction) << c.turn;
    }
}

}  // namespace
