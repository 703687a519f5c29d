/*
 * Checks how an element handle takes a stored placement and reports it back. A record is first
 * registered, which only keeps it, and then applied, which writes it to the handle and drops it;
 * GetSceneData reads the placement from the handle afterwards. A handle without its usual parts
 * goes through the same calls.
 */
#include <gtest/gtest.h>

#include "PlacementTestScene.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"

using namespace Configurator;
using Engine::Vector3;

TEST(HandleSceneData, AppliedPlacementReadsBackAsTheSameRecord) {
    PlacementScene scene;
    ElementHandle& h = *scene.handle;
    SceneData data;
    data.Set(Vector3(1.5f, 0.25f, 6), Vector3(10, 30, 5), Vector3(1.2f, 0.9f, 1), true);
    Engine::Log::Capture log;
    h.RegisterElementSceneTransformProperties(data);
    ASSERT_TRUE(h.sceneData);
    h.ApplyElementSceneTransformProperties();
    EXPECT_FALSE(h.sceneData);  // dropped once applied
    const SceneData back = h.GetSceneData();
    EXPECT_NEAR(back.pos.z, 6.0f, 1e-5f);
    EXPECT_NEAR(back.rot.x, 10.0f, 1e-3f);
    EXPECT_NEAR(back.rot.y, 30.0f, 1e-3f);
    EXPECT_NEAR(back.rot.z, 5.0f, 1e-3f);
    EXPECT_NEAR(back.scale.x, 1.2f, 1e-6f);
    EXPECT_EQ(log.Count(Engine::Log::Level::Info, "REGISTERING SCENE ELEMENT CONFIG Handle"), 1);

    h.ApplyElementSceneTransformProperties();
    // The record was consumed by the first apply, so a second one only warns and leaves the
    // placement as it is.
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "ElementHandle - SceneData is null while ApplyElementSceneTransformProperties"), 1);
    EXPECT_NEAR(h.GetSceneData().pos.z, 6.0f, 1e-5f);

    // Resetting does not return to the registered record: z goes from 6 to 4, the turn to 0 and
    // the scale to 1.
    h.ResetState();
    const SceneData reset = h.GetSceneData();
    EXPECT_EQ(reset.pos.z, 4.0f);
    EXPECT_EQ(reset.rot.y, 0.0f);
    EXPECT_EQ(reset.scale.y, 1.0f);
}

TEST(HandleSceneData, AHandleWithoutPartsReadsNeutralValues) {
    PlacementScene scene;
    auto* bare = Engine::CreateObject("Bare")->AddComponent<ElementHandle>();
    bare->GetObject()->SetLocalPosition(Vector3(1, 2, 3));
    scene.Step();
    const SceneData data = bare->GetSceneData();
    EXPECT_EQ(data.pos.y, 2.0f);
    // Position comes from the object itself, while turn and scale fall back to 0 and 1.
    EXPECT_EQ(data.rot.x, 0.0f);
    EXPECT_EQ(data.scale.z, 1.0f);
    SceneData odd;
    // With no pivot to receive it, the NaN turn goes nowhere, but the record's position is still
    // applied: z changes from 3 to 0.
    odd.rot = Vector3(NAN, 0, 0);
    bare->RegisterElementSceneTransformProperties(odd);
    bare->ApplyElementSceneTransformProperties();  // no pivots, no container: nothing to turn
    EXPECT_EQ(bare->GetObject()->GetLocalPosition().z, 0.0f);
}
