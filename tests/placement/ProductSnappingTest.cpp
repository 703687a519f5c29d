// The per-frame product snapping: a gate carried by the current handle snaps onto a fence beside
// it when their ends meet on screen, within the capture radius, and only while snapping is on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "PlacementTestScene.h"
#include "SnapTestPieces.h"
#include "placement/SnapHandler.h"
#include "placement/SnapJoint.h"
#include "placement/SnapManager.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSearch.h"
#include "placement/SnapSocket.h"
#include "placement/SnaploomScene.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Toggle.h"

using namespace Snaploom;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The placement scene with snapping: the gate in the handle at x = 0, a fence on its right whose
// left end is `overlapPixels` to the left of the gate's right end on screen (the gate's end then
// lies over the fence, so the ray through it meets the fence).
struct SnapScene : PlacementScene {
    SnapHandler* handler = nullptr;
    SnapManager* manager = nullptr;
    SnapPiece* gate = nullptr;
    SnapPiece* fence = nullptr;

    explicit SnapScene(float overlapPixels) {
        SnaploomScene::Get()->showDebugMessages = false;
        SceneObject* snapping = Engine::CreateObject("Snapping");
        handler = snapping->AddComponent<SnapHandler>();
        manager = snapping->AddComponent<SnapManager>();
        gate = Product("Gate", nullptr);
        handle->SetActiveProduct(gate->GetObject());
        fence = Product("Fence", nullptr);
        PlaceFence(overlapPixels);
        Step();
    }
    void PlaceFence(float overlapPixels) const {
        fence->GetObject()->SetPosition(Vector3(kProductWidth - overlapPixels / PixelsPerMetre(), 0, kDepth));
    }
    SnapSocket* GateSocket(const char* name) const { return gate->GetFirstSocketNamed(name); }
    SnapSocket* FenceSocket(const char* name) const { return fence->GetFirstSocketNamed(name); }
    // Pixels one metre across makes at the products' depth.
    float PixelsPerMetre() const { return ScreenOf(Vector3(1, 0, kDepth)).x - ScreenOf(Vector3(0, 0, kDepth)).x; }
};

}  // namespace

TEST(ProductSnapping, TheGateSnapsOntoTheFenceWithinTheCaptureRadiusOnly) {
    struct Case {
        float pixels;
        bool snaps;
    };
    for (const Case c : {Case{4.0f, true}, Case{19.5f, true}, Case{21.0f, false}}) {
        SnapScene scene(c.pixels);
        scene.manager->SetSnapState(true);
        const Vector3 gateBefore = scene.gate->GetObject()->GetPosition();
        scene.Step();
        SnapSocket* moving = scene.GateSocket("RightSnap");
        SnapSocket* stationary = scene.FenceSocket("LeftSnap");
        if (!c.snaps) {
            EXPECT_EQ(scene.gate->GetObject()->GetPosition(), gateBefore) << c.pixels;
            EXPECT_EQ(scene.handler->search.snapMode, PointerSnapMode::ABSOLUTE_PROJECTION);
            continue;
        }
        // The gap is closed and the two sockets face each other; the handle has not moved.
        EXPECT_LT((moving->attachPoint() - stationary->attachPoint()).Magnitude(), 1e-4f) << c.pixels;
        EXPECT_NEAR(Vector3::Dot(moving->outVector(), stationary->outVector()), -1.0f, 1e-5f) << c.pixels;
        EXPECT_EQ(scene.handler->search.snapMode, PointerSnapMode::RELATIVE_TO_LAST_SNAP);
        EXPECT_EQ(scene.handler->search.snapModeLastSnappedToSocket.Get(), stationary);
        EXPECT_NEAR(scene.handle->GetObject()->GetPosition().x, 0.0f, 1e-5f);
        // Held still, it stays snapped frame after frame.
        scene.Step(3);
        EXPECT_LT((moving->attachPoint() - stationary->attachPoint()).Magnitude(), 1e-4f) << c.pixels;
    }
}

TEST(ProductSnapping, ReleasingAfterASnapHandsThePlaceToTheHandle) {
    SnapScene scene(10.0f);
    scene.manager->SetSnapState(true);
    Engine::Log::Capture log;
    scene.Step();
    const Vector3 snapped = scene.gate->GetObject()->GetPosition();
    ASSERT_GT(std::fabs(snapped.x), 1e-3f);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Snap: Sock[Gate.RightSnap]"), 1);
    scene.input->Press(Vector2(50, 50));
    scene.input->NextFrame().Release(Vector2(50, 50)).NextFrame();
    scene.Play();
    EXPECT_LT((scene.handle->GetObject()->GetPosition() - snapped).Magnitude(), 1e-4f);
    EXPECT_LT(scene.gate->GetObject()->GetLocalPosition().Magnitude(), 1e-4f);
    EXPECT_LT((scene.GateSocket("RightSnap")->attachPoint() - scene.FenceSocket("LeftSnap")->attachPoint()).Magnitude(), 1e-4f);
}

TEST(ProductSnapping, WithSnappingOffNothingMovesByItself) {
    SnapScene scene(5.0f);
    // The manager switches snapping off when it starts, and its toggle follows.
    auto* toggle = scene.manager->GetObject()->AddComponent<Engine::Toggle>();
    scene.manager->toggle = toggle;
    scene.manager->SetSnapState(true);
    EXPECT_TRUE(toggle->IsOn());
    SnapManager* manager = scene.manager;
    toggle->onValueChanged.AddListener([manager](bool on) { manager->SetSnapState(on); });
    Engine::Log::Capture log;
    toggle->SetIsOn(false);  // a tap on the toggle
    EXPECT_FALSE(scene.handler->IsEnabled());
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "SNAP DISABLED"), 1);
    const Vector3 before = scene.gate->GetObject()->GetPosition();
    scene.Step(5);
    EXPECT_EQ(scene.gate->GetObject()->GetPosition(), before);
}

TEST(ProductSnapping, SnappingStartsOff) {
    SnapScene scene(5.0f);
    EXPECT_FALSE(scene.handler->IsEnabled());
    const Vector3 before = scene.gate->GetObject()->GetPosition();
    scene.Step(3);
    EXPECT_EQ(scene.gate->GetObject()->GetPosition(), before);
}

TEST(ProductSnapping, ScrollingOnTheLastFreeSocketWrapsToTheFirst) {
    SnapScene scene(8.0f);
    scene.manager->SetSnapState(true);
    scene.Step();
    ASSERT_EQ(scene.handler->search.snapModeLastSnappedToSocket.Get(), scene.FenceSocket("LeftSnap"));
    Engine::Log::Capture log;
    scene.input->Scroll(Vector2(0, 1));
    scene.Step();
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "changing index of local socket from 1 to 2 (total socks on this object = 2"), 1);
    // The first free socket (the gate's left end) now sits on the fence's left socket.
    EXPECT_LT((scene.GateSocket("LeftSnap")->attachPoint() - scene.FenceSocket("LeftSnap")->attachPoint()).Magnitude(), 1e-4f);
}

TEST(ProductSnapping, EqualDistancesKeepTheSocketMetFirst) {
    SnapScene scene(6.0f);
    // A second right socket on the same spot as the first: both candidates are equally near.
    SnapSocket* twin = AddSocket(*scene.gate, "RightSnapTwin", kProductWidth / 2, 90, RightJoint());
    SnapSearch search;
    const SnapCandidate candidate = search.FindCandidate(*scene.gate, *scene.camera, 20.0f, false, nullptr);
    EXPECT_EQ(candidate.moving, scene.GateSocket("RightSnap"));
    EXPECT_NE(candidate.moving, twin);
    EXPECT_EQ(candidate.stationary, scene.FenceSocket("LeftSnap"));
    // With no pixel limit the candidate is found from farther away too.
    scene.PlaceFence(60.0f);
    EXPECT_FALSE(search.FindCandidate(*scene.gate, *scene.camera, 20.0f, false, nullptr).stationary);
    EXPECT_EQ(search.FindCandidate(*scene.gate, *scene.camera, 0.0f, false, nullptr).stationary, scene.FenceSocket("LeftSnap"));
}

TEST(ProductSnapping, ReleasingKeepsAProductUnderATurnedHolderWhereItIsSeen) {
    // The app's products hang under a content holder and a turned pivot inside the handle, turned
    // and offset there themselves; after a snap moved and turned one, the release hands the change
    // to the handle: the product is back at its rest placement and is seen where the snap left it.
    struct Case {
        Vector3 holderTurn, productTurn, productOffset, snapMove;
        float snapTurn;
    };
    for (const Case& c : {Case{Vector3(0, 90, 0), Vector3(0, -90, 0), Vector3(), Vector3(0.4f, 0, 0), 0.0f},
                          Case{Vector3(0, 90, 0), Vector3(0, -90, 0), Vector3(-0.5f, 0, 0), Vector3(0.1f, 0, 0.3f), 180.0f},
                          Case{Vector3(0, -45, 0), Vector3(10, 20, 0), Vector3(0, 0, 0.05f), Vector3(-0.2f, 0, 0), 35.0f}}) {
        PlacementScene scene;
        SceneObject* holder = Engine::CreateObject("Content");
        scene.handle->SetActiveProduct(holder);
        SceneObject* pivot = Engine::CreateObject("Pivot", holder);
        pivot->SetLocalEulerAngles(c.holderTurn);
        SnapPiece* gate = Product("Gate", pivot);
        gate->GetObject()->SetLocalEulerAngles(c.productTurn);
        gate->GetObject()->SetLocalPosition(c.productOffset);
        scene.Step();  // the piece takes its rest placement
        const Vector3 restPosition = gate->GetObject()->GetLocalPosition();
        const Quaternion restRotation = gate->GetObject()->GetLocalRotation();
        const Quaternion pivotBefore = pivot->GetRotation();
        SceneObject* product = gate->GetObject();
        product->SetRotation(Quaternion::AngleAxis(c.snapTurn, Vector3::up()) * product->GetRotation());
        product->SetPosition(product->GetPosition() + c.snapMove);
        const Vector3 position = product->GetPosition();
        const Quaternion rotation = product->GetRotation();
        scene.input->Press(Vector2(50, 50));
        scene.input->NextFrame().Release(Vector2(50, 50)).NextFrame();
        scene.Play();
        EXPECT_LT((product->GetPosition() - position).Magnitude(), 1e-4f) << c.snapTurn;
        EXPECT_LT(Quaternion::Angle(product->GetRotation(), rotation), 0.01f) << c.snapTurn;
        EXPECT_LT((product->GetLocalPosition() - restPosition).Magnitude(), 1e-5f) << c.snapTurn;
        EXPECT_LT(Quaternion::Angle(product->GetLocalRotation(), restRotation), 0.01f) << c.snapTurn;
        // A product loaded next under the same pivot, turned as products are, is turned by the
        // snap's turn only (the handle took nothing else).
        SnapPiece* next = Product("Next", pivot);
        next->GetObject()->SetLocalEulerAngles(c.productTurn);
        const Quaternion expected = Quaternion::AngleAxis(c.snapTurn, Vector3::up()) * pivotBefore * Quaternion::Euler(c.productTurn);
        EXPECT_LT(Quaternion::Angle(next->GetObject()->GetRotation(), expected), 0.01f) << c.snapTurn;
    }
}

TEST(ProductSnapping, PullingTheHandleAwayUnsnapsAndThePieceGoesBackOnIt) {
    SnapScene scene(10.0f);
    scene.manager->SetSnapState(true);
    scene.Step();
    ASSERT_EQ(scene.handler->search.snapMode, PointerSnapMode::RELATIVE_TO_LAST_SNAP);
    const Vector3 snapped = scene.gate->GetObject()->GetPosition();
    // A small move of the handle: the piece follows it from where it snapped and snaps again.
    scene.handle->GetObject()->SetPosition(scene.handle->GetObject()->GetPosition() + Vector3(0.02f, 0, 0));
    scene.Step();
    EXPECT_LT((scene.gate->GetObject()->GetPosition() - snapped).Magnitude(), 1e-4f);
    // Far away: the snap ends, then the piece is back at its handle's origin.
    scene.handle->GetObject()->SetPosition(Vector3(-2.0f, 0, kDepth));
    scene.Step();
    EXPECT_EQ(scene.handler->search.snapMode, PointerSnapMode::ABSOLUTE_PROJECTION);
    EXPECT_FALSE(scene.handler->search.snapModeLastSnappedToSocket);
    scene.Step();
    EXPECT_LT((scene.gate->GetObject()->GetPosition() - Vector3(-2.0f, 0, kDepth)).Magnitude(), 1e-4f);
}

TEST(ProductSnapping, AProductLeftUnderAHandleOfItsOwnNoLongerMovesWithTheSearch) {
    // A project leaves the product configured so far in the scene, in a handle of its own, while
    // the next product is loaded into the current handle: the search lets it be.
    SnapScene scene(10.0f);
    scene.manager->SetSnapState(true);
    scene.Step();
    ASSERT_EQ(scene.handler->search.snapMode, PointerSnapMode::RELATIVE_TO_LAST_SNAP);
    Configurator::ElementHandle* parked = Configurator::HandleTemplate::Build("Parked", Vector3(2.0f, 1.6f, 0.1f));
    parked->Initialize();
    parked->GetObject()->SetPosition(Vector3(-3, 0, kDepth));
    scene.gate->GetObject()->SetParent(parked->element.Get(), true);
    const Vector3 left = scene.gate->GetObject()->GetPosition();
    scene.Step(3);
    EXPECT_EQ(scene.gate->GetObject()->GetPosition(), left);
    EXPECT_FALSE(SnapHandler::mobileSnapPiece);
}
