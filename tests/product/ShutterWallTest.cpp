// The house front shown behind a pair of shutters: its face where the stops are fixed, its
// opening the shutters' size, following the product and going with it; nothing for other products.
#include "product/ShutterWall.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "product/Product.h"

namespace {

using namespace Engine;
using Configuration::ShutterWall;

class ShutterWallTest : public testing::Test {
protected:
    // Shutters for a 1.2 m x 1.35 m window with their stops as the templates place them: a
    // 2 x 6 x 3 cm block whose back lies 3 cm in front of the leaves' middle plane.
    SceneObject* Shutters(const std::string& type = "Volet", bool stops = true) {
        SceneObject* root = CreateObject("portail");
        auto* product = root->AddComponent<Configuration::Product>();
        product->type = type;
        product->largeur = 1.2f;
        product->hauteur = 1.35f;
        product->talonDuBas = 0.02f;
        if (stops)
            for (const float x : {-1.26f, 1.26f}) {
                SceneObject* stop = CreateObject(x < 0 ? "Ag" : "Ad", root);
                stop->SetLocalPosition(Vector3(x, 0.25f, -0.06f));
                stop->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreateBox(Vector3(0.04f, 0.06f, 0.06f)));
            }
        return root;
    }
    static Bounds WorldBounds(SceneObject& object) {
        Bounds all;
        bool any = false;
        for (auto* renderer : object.GetComponentsInChildren<MeshRendererComponent>(true)) {
            const Bounds b = renderer->GetBounds();
            if (any) all.Encapsulate(b); else all = b;
            any = true;
        }
        return all;
    }

    Runtime runtime;
};

TEST_F(ShutterWallTest, TheFrontStandsWhereTheStopsAreFixedAroundTheShuttersOpening) {
    SceneObject* shutters = Shutters();
    ShutterWall* wall = ShutterWall::ShowBehind(*shutters);
    ASSERT_NE(wall, nullptr);
    runtime.Step(0.02f);
    const Bounds bounds = WorldBounds(*wall->GetObject());
    // The stop's back: its centre 6 cm out, half its 6 cm depth back.
    EXPECT_NEAR(bounds.GetMin().z, -0.03f, 1e-4f);
    EXPECT_GT(bounds.GetMax().x, 1.28f) << "past the stops";
    EXPECT_LT(bounds.GetMin().x, -1.28f);
    EXPECT_NEAR(bounds.GetMin().y, 0.0f, 1e-4f);
    EXPECT_GT(bounds.GetMax().y, 1.37f) << "above the opening";
    // The opening: nothing of the front in front of the pane between the jambs, below the lintel.
    for (auto* renderer : wall->GetObject()->GetComponentsInChildren<MeshRendererComponent>(true)) {
        const Bounds b = renderer->GetBounds();
        const bool inOpening = b.GetMax().x > -0.6f + 1e-3f && b.GetMin().x < 0.6f - 1e-3f && b.GetMin().y < 1.37f - 1e-3f;
        if (inOpening) {
            EXPECT_GT(b.GetMin().z, 0.05f) << renderer->GetObject()->name << " closes the window opening";
        }
    }
    // Scenery: nothing to pick.
    EXPECT_TRUE(wall->GetObject()->GetComponentsInChildren<Collider>(true).empty());
}

TEST_F(ShutterWallTest, FollowsTheProductAndGoesWithIt) {
    SceneObject* shutters = Shutters();
    ShutterWall* wall = ShutterWall::ShowBehind(*shutters);
    ASSERT_NE(wall, nullptr);
    SceneObject* front = wall->GetObject();
    shutters->SetPosition(Vector3(3, 0, 1));
    shutters->SetRotation(Quaternion::Euler(0, 90, 0));
    runtime.Step(0.02f);
    EXPECT_NEAR((front->GetPosition() - Vector3(3, 0, 1)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(front->GetRotation(), shutters->GetRotation()), 0.0f, 1e-2f);

    shutters->SetActive(false);
    runtime.Step(0.02f);
    for (auto* renderer : front->GetComponentsInChildren<MeshRendererComponent>(true)) EXPECT_FALSE(renderer->IsEnabled());
    shutters->SetActive(true);
    runtime.Step(0.02f);
    for (auto* renderer : front->GetComponentsInChildren<MeshRendererComponent>(true)) EXPECT_TRUE(renderer->IsEnabled());

    Ref<SceneObject> kept = front;
    Destroy(shutters);
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_EQ(kept.Get(), nullptr);
}

TEST_F(ShutterWallTest, OnlyShuttersWithTheirStopsGetAFront) {
    EXPECT_EQ(ShutterWall::ShowBehind(*Shutters("Portail")), nullptr);
    EXPECT_EQ(ShutterWall::ShowBehind(*Shutters("Volet", false)), nullptr);
    EXPECT_EQ(ShutterWall::ShowBehind(*CreateObject("nothing")), nullptr);
}

}  // namespace
