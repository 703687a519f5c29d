// The small components beside element handles and snap groups: parts of a product shown and
// hidden by name and element code, handles emptied and their life events re-armed, and a snap
// group that a wheel block drives with the power of its engine block.
#include <gtest/gtest.h>

#include "PlacementTestScene.h"
#include "placement/ElementVisibility.h"
#include "placement/SnapPiece.h"
#include "placement/VehicleBlocks.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "product/ElementHelper.h"
#include "ui/LifeAdapters.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// An empty code adds no ElementHelper, so such a part can be found by its name alone. The first
// character of code is read without a null check, so callers pass "" and not nullptr.
SceneObject* Member(const char* name, const char* code, SceneObject* parent) {
    SceneObject* object = Engine::CreateObject(name, parent);
    if (*code) object->AddComponent<Configuration::ElementHelper>()->productComponentID = code;
    return object;
}

// Matches come from two separate lists: goNames is compared with object names, elementIDs with the
// productComponentID of an ElementHelper. The product holds one decoy for each way of mixing them
// up: a part with another code, and a part merely named like a code.
TEST(SceneBits, PartsAreShownAndHiddenByNameAndElementCodeInactiveOnesIncluded) {
    PlacementScene scene;
    SceneObject* product = Engine::CreateObject("Produit");
    SceneObject* leaf = Member("R#Vg", "", product);
    SceneObject* handleBar = Member("Poignee", "", leaf);
    SceneObject* rail = Member("R#VgTh", "VgTh", leaf);
    SceneObject* otherRail = Member("R#VdTh", "VdTh", product);
    // Inactive before the first call, so the counts below also show that the search reaches
    // inactive parts.
    otherRail->SetActive(false);
    SceneObject* post = Member("R#P", "P", product);
    SceneObject* namedLikeACode = Member("VgTh", "", product);  // a name is not a code
    scene.handle->SetActiveProduct(product);
    auto* toggle = scene.handle->GetObject()->AddComponent<Configurator::ToggleElementVisibility>();
    toggle->goNames = {"Poignee"};
    toggle->elementIDs = {"VgTh", "VdTh"};
    scene.Step();
    // The test never sets eh. The toggle finds the handle on its own object, and a frame is
    // stepped before the result is read.
    ASSERT_EQ(toggle->eh.Get(), scene.handle);

    // Three matches: Poignee by name, VgTh and VdTh by code. The result counts matches and not
    // changes, since VdTh was already hidden and is counted all the same.
    EXPECT_EQ(toggle->ToggleVisibility(false), 3);
    EXPECT_FALSE(handleBar->activeSelf());
    EXPECT_FALSE(rail->activeSelf());
    EXPECT_FALSE(otherRail->activeSelf());
    EXPECT_TRUE(post->activeSelf());
    EXPECT_TRUE(namedLikeACode->activeSelf());
    // The parent of two hidden parts keeps its own active flag; only the matched objects are
    // switched.
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_EQ(toggle->ToggleVisibility(true), 3);
    EXPECT_TRUE(handleBar->activeSelf());
    EXPECT_TRUE(otherRail->activeSelf()) << "hidden before, shown now";

    // Without a handle beside it nothing changes.
    auto* lone = Engine::CreateObject("Seul")->AddComponent<Configurator::ToggleElementVisibility>();
    lone->goNames = {"Poignee"};
    // Poignee still exists in the scene, yet the count is 0: the search stays within the handle's
    // product and does not fall back to the whole scene.
    EXPECT_EQ(lone->ToggleVisibility(false), 0);
    EXPECT_TRUE(handleBar->activeSelf());
}

// Unloading has two effects per handle: its product is released, and wasAlreadyEnabled is cleared
// so that the next enabling counts as a first one again.
TEST(SceneBits, UnloadingEmptiesEveryHandleBelowAndRearmsItsFirstShowing) {
    PlacementScene scene;
    SceneObject* elements = Engine::CreateObject("Elements");
    Configurator::ElementHandle* second = Configurator::HandleTemplate::Build("Handle 2", Vector3(1, 1, 0.1f));
    int firstShowings = 0;
    for (Configurator::ElementHandle* handle : {scene.handle, second}) {
        // UnloadElements works on the handles below its own object, so both are moved under one
        // parent; the expected count of 2 depends on it.
        handle->GetObject()->SetParent(elements, true);
        handle->SetActiveProduct(Engine::CreateObject("Produit"));
        auto* events = handle->GetObject()->AddComponent<Configurator::EngineCallbackEvents>();
        events->onFirstEnable.AddListener([&firstShowings] { ++firstShowings; });
    }
    scene.Step();
    // Only the growth from here on is compared, so the test does not depend on how many first
    // showings were reported while the scene was being set up.
    const int before = firstShowings;
    auto* unload = elements->AddComponent<Configurator::UnloadChildElements>();
    EXPECT_EQ(unload->UnloadElements(), 2);
    scene.Step();
    for (Configurator::ElementHandle* handle : {scene.handle, second}) {
        EXPECT_FALSE(handle->activeProduct) << handle->GetObject()->name;
        EXPECT_FALSE(handle->GetObject()->GetComponent<Configurator::EngineCallbackEvents>()->wasAlreadyEnabled);
    }
    EXPECT_EQ(Engine::FindObject("Produit"), nullptr) << "the products were released";
    // Shown again, each handle counts a first showing once more.
    elements->SetActive(false);
    // Switching the parent off and on enables both handles again. With their flags cleared each
    // fires onFirstEnable once, hence before + 2; a flag left set would keep its handle silent.
    elements->SetActive(true);
    EXPECT_EQ(firstShowings, before + 2);
}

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
    // The facing is the block's own rotation relative to the group. The rim that spins is a child
    // object, so spinning it does not change the facing from which the direction is worked out.
    // The small radius of 0.25 turns a power of 100 into a push of 400 N.
    Snaploom::WheelBlock* Wheel(const char* name, float turn) {
        SceneObject* object = Engine::CreateObject(name, group);
        object->SetLocalRotation(Engine::Quaternion::Euler(0, turn, 0));
        auto* block = object->AddComponent<Snaploom::WheelBlock>();
        block->childWheelToSpinFast = Engine::CreateObject("Jante", object);
        object->AddComponent<Engine::WheelCollider>()->radius = 0.25f;
        return block;
    }
    // An angle and axis can describe a backward turn as a positive angle about -x. The sign of the
    // axis is put back on the angle, so 30 about -x reads as -30 and forward and backward spins
    // can be told apart.
    static float SpunAboutX(const Snaploom::WheelBlock* block) {
        float angle = 0;
        Vector3 axis;
        block->childWheelToSpinFast->GetLocalRotation().ToAngleAxis(angle, axis);
        return angle * (axis.x < 0 ? -1.0f : 1.0f);
    }
};

// The cart goes through three states in one run: two wheels whose pushes cancel, one wheel driving
// alone, and no engine. Each state starts from the speed the previous one left, so the order of
// the blocks matters.
TEST(SceneBits, WheelBlocksDriveTheGroupWithTheirEnginesPowerAndSpinByTheirFacing) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    auto* manager = Engine::CreateObject("Physique")->AddComponent<Snaploom::ManageRigidBodies>();
    // Asked before any snap group exists, the manager returns null and logs a warning. The cart is
    // therefore built only after this check.
    EXPECT_EQ(manager->EnablePhysicsObject(), nullptr);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "no snap group"), 1);

    Cart cart;
    Engine::Rigidbody* body = manager->EnablePhysicsObject();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetObject(), cart.group);
    EXPECT_EQ(body->mass, 1000.0f);
    EXPECT_EQ(manager->EnablePhysicsObject(), body) << "one body per group";
    cart.engine->currentPowerSentToEachComponent = 100.0f;
    // Thirty steps of 1/60 s make half a second, enough for the engine's power to reach the blocks
    // and for any unbalanced push to show as speed.
    for (int frame = 0; frame < 30; ++frame) runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(cart.front->powerReceived, 100.0f);
    // Both wheels push with 100 / 0.25 N, the turned one backwards: the cart stays, the wheels
    // turn no more than its speed says.
    EXPECT_NEAR(body->velocity.z, 0.0f, 1e-4f);
    // With the turned wheel gone the cart runs forward and the front rim spins forward.
    Engine::Destroy(cart.back->GetObject());
    for (int frame = 0; frame < 30; ++frame) runtime.Step(1.0f / 60.0f);
    // One wheel pushes 400 N on 1000 kg, which is 0.4 m/s² or about 0.2 m/s after half a second.
    // The bound of 0.1 leaves room for losses but would still catch a cart that is not driven.
    EXPECT_GT(body->velocity.z, 0.1f);
    EXPECT_GT(Cart::SpunAboutX(cart.front), 1.0f);
    EXPECT_EQ(Snaploom::WheelBlock::SpinDirection(*cart.front->GetObject(), *cart.group), 1.0f);

    // Without an engine: no push, one log line.
    Engine::Destroy(cart.engine->GetObject());
    // A few frames pass before the speed is sampled, so that the comparison covers a step in which
    // the engine is certainly gone.
    for (int frame = 0; frame < 5; ++frame) runtime.Step(1.0f / 60.0f);
    const float speed = body->velocity.z;
    runtime.Step(1.0f / 60.0f);
    EXPECT_NEAR(body->velocity.z, speed, 1e-6f);
    EXPECT_EQ(cart.front->GetObject()->GetComponent<Engine::WheelCollider>()->motorTorque, 0.0f);
    // Six frames ran without an engine but the message appears once, so it is not repeated per
    // frame.
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, " :( :( no engine :( :("), 1);
}

// The cases at 19 and 21 degrees to one side pin the switch between them, and -19 shows that a
// small turn to the other side still counts as forward. A block at 90 degrees already spins
// backwards, so the rule is a narrow cone and not a front and back half.
TEST(SceneBits, AWheelBlockSpinsBackwardsWhenItFacesAwayFromItsGroup) {
    struct Case {
        float turn, direction;
    } const cases[] = {{0, 1}, {19, 1}, {-19, 1}, {21, -1}, {90, -1}, {180, -1}};
    Engine::Runtime runtime;
    SceneObject* group = Engine::CreateObject("Groupe");
    // The group itself is turned, so the angle has to be measured against the group and not the
    // world: the block at 19 degrees faces 59 in the world and must still give 1.
    group->SetLocalRotation(Engine::Quaternion::Euler(0, 40, 0));
    for (const Case& c : cases) {
        SceneObject* block = Engine::CreateObject("Bloc", group);
        block->SetLocalRotation(Engine::Quaternion::Euler(0, c.turn, 0));
        EXPECT_EQ(Snaploom::WheelBlock::SpinDirection(*block, *group), c.direction) << c.turn;
    }
}

}  // namespace
