// Bodies moved by forces and wheels that push them: the integration against closed forms, the
// switches (gravity, kinematic, drag), bad input (a mass that is none, forces that are not numbers,
// a frame far too long), and a wheel's push and revolutions.
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/WheelCollider.h"

namespace {

using Engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

struct BodyCase {
    const char* what;
    float mass, drag;
    bool gravity, kinematic;
    Vector3 force;  // put on the body before every frame
    Vector3 velocity, position;  // after 60 frames
};

// Semi-implicit Euler over n frames of dt under a steady acceleration a: v = a n dt and
// x = a dt² n (n + 1) / 2, i.e. 0.5083 a after one second of 60 frames.
constexpr float kOneSecond = 60.0f * 61.0f / 2.0f / 3600.0f;

class RigidbodyTest : public testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Log::Capture log;
};

TEST_F(RigidbodyTest, ForcesGravityAndSwitchesMoveTheBodyAsTheClosedFormSays) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BodyCase cases[] = {
        {"push", 1000.0f, 0.0f, false, false, {1000, 0, 0}, {1, 0, 0}, {kOneSecond, 0, 0}},
        {"heavier, slower", 4000.0f, 0.0f, false, false, {1000, 0, 0}, {0.25f, 0, 0}, {0.25f * kOneSecond, 0, 0}},
        {"gravity", 2.0f, 0.0f, true, false, {}, {0, -9.81f, 0}, {0, -9.81f * kOneSecond, 0}},
        {"no gravity, no force", 1.0f, 0.0f, false, false, {}, {}, {}},
        {"kinematic", 1.0f, 0.0f, true, true, {5, 5, 5}, {}, {}},
        {"no mass counts as 1", 0.0f, 0.0f, false, false, {0, 0, 2}, {0, 0, 2}, {0, 0, 2 * kOneSecond}},
        {"mass not a number counts as 1", nan, 0.0f, false, false, {0, 0, 2}, {0, 0, 2}, {0, 0, 2 * kOneSecond}},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::SceneObject* object = Engine::CreateObject(c.what);
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->mass = c.mass;
        body->drag = c.drag;
        body->useGravity = c.gravity;
        body->isKinematic = c.kinematic;
        for (int frame = 0; frame < 60; ++frame) {
            body->AddForce(c.force);
            runtime.Step(kFrame);
        }
        EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(body->velocity.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(body->velocity.z, c.velocity.z, 1e-3f);
        EXPECT_NEAR(object->GetPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(object->GetPosition().y, c.position.y, 1e-3f);
        EXPECT_NEAR(object->GetPosition().z, c.position.z, 1e-3f);
        EXPECT_EQ(body->PendingForce(), Vector3()) << "a force acts for one step";
        Engine::Destroy(object);
        runtime.Step(0.0f);
    }
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "is no mass"), 2) << "once per body";
}

TEST_F(RigidbodyTest, DragSlowsTheBodyAndBadInputNeverThrowsItAway) {
    Engine::SceneObject* object = Engine::CreateObject("Body");
    auto* body = object->AddComponent<Engine::Rigidbody>();
    body->velocity = {10, 0, 0};
    body->drag = 0.5f;
    body->Step(0.1f);
    EXPECT_NEAR(body->velocity.x, 10.0f * 0.95f, 1e-4f);
    EXPECT_NEAR(object->GetPosition().x, 0.95f, 1e-4f);
    // A frame of ten seconds counts as the longest step; forces that are not numbers are dropped.
    body->drag = 0.0f;
    body->AddForce({std::numeric_limits<float>::infinity(), 0, 0});
    body->AddForce({0, std::numeric_limits<float>::quiet_NaN(), 0});
    body->Step(10.0f);
    EXPECT_NEAR(object->GetPosition().x, 0.95f + 9.5f * Engine::Rigidbody::kMaxStep, 1e-4f);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "not a number"), 2);
    body->Step(std::numeric_limits<float>::quiet_NaN());
    body->Step(-1.0f);
    EXPECT_NEAR(object->GetPosition().x, 0.95f + 0.95f, 1e-4f);
}

TEST_F(RigidbodyTest, AWheelPushesItsBodyAlongItsFlatForwardAndTurnsWithItsSpeed) {
    Engine::SceneObject* cart = Engine::CreateObject("Cart");
    auto* body = cart->AddComponent<Engine::Rigidbody>();
    body->mass = 100.0f;
    Engine::SceneObject* axle = Engine::CreateObject("Axle", cart);
    // Facing +x, tipped forward by 30 degrees: the push stays on the ground plane.
    axle->SetLocalRotation(Engine::Quaternion::Euler(30, 90, 0));
    auto* wheel = axle->AddComponent<Engine::WheelCollider>();
    wheel->radius = 0.5f;
    wheel->motorTorque = 50.0f;  // 100 N
    for (int frame = 0; frame < 60; ++frame) runtime.Step(kFrame);
    EXPECT_NEAR(body->velocity.x, 1.0f, 1e-3f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 1e-5f);
    EXPECT_NEAR(body->velocity.z, 0.0f, 1e-4f);
    // The wheel reads the speed of the frame before its push: 59 frames' worth.
    EXPECT_NEAR(wheel->rpm(), 59.0f / 60.0f / (2.0f * 3.14159265f * 0.5f) * 60.0f, 1e-2f);
    // Without torque the body rolls on; without radius the wheel neither pushes nor turns.
    wheel->motorTorque = 0.0f;
    runtime.Step(kFrame);
    EXPECT_NEAR(body->velocity.x, 1.0f, 1e-3f);
    wheel->radius = 0.0f;
    wheel->motorTorque = 50.0f;
    runtime.Step(kFrame);
    EXPECT_NEAR(body->velocity.x, 1.0f, 1e-3f);
    EXPECT_EQ(wheel->rpm(), 0.0f);
    // A wheel without a body does nothing.
    auto* loose = Engine::CreateObject("Loose")->AddComponent<Engine::WheelCollider>();
    loose->motorTorque = 10.0f;
    runtime.Step(kFrame);
    EXPECT_EQ(loose->attachedRigidbody(), nullptr);
    EXPECT_EQ(loose->rpm(), 0.0f);
}

}  // namespace
