// Spawning from the pointer: a ghost copy of a template piece follows the pointer, snaps onto a
// piece under it at any distance on screen, and is placed by the next press; the plain spawner
// carries any object without snapping.
#include <gtest/gtest.h>

#include "PlacementTestScene.h"
#include "SnapTestPieces.h"
#include "placement/AnyObjectSpawner.h"
#include "placement/SnapGhostable.h"
#include "placement/SnappableSpawner.h"
#include "placement/SnaploomScene.h"
#include "platform/core/Log.h"

namespace {

constexpr float kCarry = 6.0f;  // metres in front of the camera

struct SpawnScene : PlacementScene {
    SnappableSpawner* spawner = nullptr;
    SnapPiece* fence = nullptr;

    SpawnScene() {
        SnaploomScene::Get()->showDebugMessages = false;
        // The template stands behind the camera, out of every ray.
        SnapPiece* gate = Product("Gate", nullptr);
        gate->GetObject()->SetPosition(Vector3(0, 0, -30));
        gate->GetObject()->AddComponent<SnapGhostable>()->ghostRecursively = false;
        fence = Product("Fence", nullptr);
        fence->GetObject()->SetPosition(Vector3(3, 0, -2));  // 6 m in front of the camera
        spawner = Engine::CreateObject("Spawner")->AddComponent<SnappableSpawner>();
        spawner->templateSnapPiece = gate;
        spawner->initialDistanceToSpawnAt = kCarry;
        Step();
    }
    void PointerTo(Vector2 at) {
        input->Move(at);
        Step();
    }
};

}  // namespace

TEST(Spawning, AGhostCopyFollowsThePointerUntilAPressPlacesIt) {
    SpawnScene scene;
    const Vector2 pointer(200, 300);
    scene.PointerTo(pointer);
    ASSERT_TRUE(scene.spawner->SpawnGhostToMouse());
    SnapPiece* copy = scene.spawner->currentPiece();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetObject()->name, "Spawned-1");
    auto* ghost = copy->GetObject()->GetComponent<SnapGhostable>();
    EXPECT_TRUE(ghost->isGhosted);
    EXPECT_FALSE(copy->GetObject()->GetComponent<Engine::BoxCollider>()->IsEnabled());
    Engine::Log::Capture log;
    EXPECT_FALSE(scene.spawner->SpawnGhostToMouse());
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "Can't spawn something; there's a spawned piece attached to the mouse"), 1);

    const Vector2 elsewhere(300, 250);
    scene.PointerTo(elsewhere);
    const Vector3 onScreen = scene.camera->WorldToScreenPoint(copy->GetObject()->GetPosition());
    EXPECT_NEAR(onScreen.x, elsewhere.x, 1e-2f);
    EXPECT_NEAR(onScreen.y, elsewhere.y, 1e-2f);
    EXPECT_NEAR(onScreen.z, kCarry, 1e-3f);

    scene.input->Click(elsewhere).NextFrame();
    scene.Play();
    EXPECT_FALSE(scene.spawner->currentPiece());
    EXPECT_FALSE(ghost->isGhosted);
    EXPECT_TRUE(copy->GetObject()->GetComponent<Engine::BoxCollider>()->IsEnabled());
    // Placed: later pointer moves leave it where it is.
    const Vector3 placed = copy->GetObject()->GetPosition();
    scene.PointerTo(Vector2(600, 300));
    EXPECT_EQ(copy->GetObject()->GetPosition(), placed);
    ASSERT_TRUE(scene.spawner->SpawnGhostToMouse());
    EXPECT_EQ(scene.spawner->currentPiece()->GetObject()->name, "Spawned-2");
}

TEST(Spawning, TheCopySnapsOntoThePieceUnderItAndIsConnectedWhenPlaced) {
    SpawnScene scene;
    // The copy's right end well inside the fence on screen: farther than the product snapping's
    // capture radius, but the spawner takes the nearest socket at any distance.
    const Vector3 fenceLeft = scene.fence->GetFirstSocketNamed("LeftSnap")->attachPoint();
    const Vector2 overFence = scene.ScreenOf(fenceLeft + Vector3(0.6f, 0, 0)) - (scene.ScreenOf(Vector3(1, 0, -2)) - scene.ScreenOf(Vector3(0, 0, -2)));
    scene.PointerTo(overFence);
    ASSERT_TRUE(scene.spawner->SpawnGhostToMouse());
    SnapPiece* copy = scene.spawner->currentPiece();
    scene.PointerTo(overFence);
    SnapSocket* moving = copy->GetFirstSocketNamed("RightSnap");
    SnapSocket* stationary = scene.fence->GetFirstSocketNamed("LeftSnap");
    EXPECT_LT((moving->attachPoint() - stationary->attachPoint()).Magnitude(), 1e-4f);
    EXPECT_NEAR(Vector3::Dot(moving->outVector(), stationary->outVector()), -1.0f, 1e-5f);
    EXPECT_EQ(scene.spawner->search.snapMode, PointerSnapMode::RELATIVE_TO_LAST_SNAP);

    Engine::Log::Capture log;
    scene.input->Press(overFence);
    scene.Step();
    EXPECT_EQ(moving->socketConnectedTo.Get(), stationary);
    EXPECT_EQ(stationary->socketConnectedTo.Get(), moving);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Spawned piece joined: Sock[Spawned-1.RightSnap]"), 1);
    EXPECT_FALSE(scene.spawner->currentPiece());
    EXPECT_LT((moving->attachPoint() - stationary->attachPoint()).Magnitude(), 1e-4f);
}

TEST(Spawning, OnTheGroundWhenAGroundLevelIsSet) {
    SpawnScene scene;
    scene.spawner->groundLevel = 0.0f;
    const Vector2 low(500, 150);  // below the horizon: the ray meets the ground in front
    scene.PointerTo(low);
    ASSERT_TRUE(scene.spawner->SpawnGhostToMouse());
    scene.PointerTo(low);
    const Vector3 at = scene.spawner->currentPiece()->GetObject()->GetPosition();
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(scene.ScreenOf(at).x, low.x, 1e-2f);
    // Above the horizon the ray never meets the ground: the copy stays at the carrying depth.
    scene.PointerTo(Vector2(500, 500));
    EXPECT_NEAR(scene.camera->WorldToScreenPoint(scene.spawner->currentPiece()->GetObject()->GetPosition()).z, kCarry, 1e-3f);
}

TEST(Spawning, AnyObjectFollowsThePointerWithoutSnapping) {
    SpawnScene scene;
    auto* spawner = Engine::CreateObject("Any")->AddComponent<AnyObjectSpawner>();
    SceneObject* lamp = Engine::CreateObject("Lamp");
    spawner->templateSnapPiece = lamp;
    spawner->distanceToSpawnAt = 4.0f;
    EXPECT_TRUE(spawner->SpawnToMouse());
    EXPECT_FALSE(spawner->SpawnToMouse());
    SceneObject* copy = spawner->currentPiece();
    ASSERT_TRUE(copy);
    const Vector2 at(700, 200);
    scene.PointerTo(at);
    EXPECT_NEAR(scene.ScreenOf(copy->GetPosition()).x, at.x, 1e-2f);
    scene.input->Click(at).NextFrame();
    scene.Play();
    EXPECT_FALSE(spawner->currentPiece());
    const Vector3 placed = copy->GetPosition();
    scene.PointerTo(Vector2(100, 100));
    EXPECT_EQ(copy->GetPosition(), placed);
}
