// The placeholder gate: its members have the measures asked for and stand where a gate's do.
#include "PlaceholderGate.h"

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace {

using namespace Engine;

Bounds BoundsOf(const SceneObject* object) {
    const auto renderers = object->GetComponentsInChildren<MeshRendererComponent>();
    Bounds box = renderers.front()->GetBounds();
    for (const MeshRendererComponent* renderer : renderers) box.Encapsulate(renderer->GetBounds());
    return box;
}

class PlaceholderGateTest : public testing::Test {
protected:
    Runtime runtime_;
    App::GateMeasures measures_;
    const Color paint_{0.219f, 0.243f, 0.259f, 1.0f};
};

TEST_F(PlaceholderGateTest, PostsAndLeavesHaveTheirMeasures) {
    SceneObject* gate = App::PlaceholderGate::Build(measures_, paint_);
    ASSERT_NE(gate, nullptr);
    const SceneObject* leftPost = gate->Find("Post left");
    const SceneObject* rightPost = gate->Find("Post right");
    ASSERT_TRUE(leftPost && rightPost);
    const Bounds post = BoundsOf(leftPost);
    EXPECT_NEAR(post.GetSize().y, 2.2f, 1e-4f);
    EXPECT_NEAR(post.GetMin().y, -measures_.postDepthInGround, 1e-4f);

    const SceneObject* left = gate->Find("Leaf left");
    const SceneObject* right = gate->Find("Leaf right");
    ASSERT_TRUE(left && right);
    for (const SceneObject* leaf : {left, right}) {
        const Bounds box = BoundsOf(leaf);
        EXPECT_NEAR(box.GetSize().x, 1.75f, 1e-4f) << leaf->name;
        EXPECT_NEAR(box.GetSize().y, 1.6f, 1e-4f) << leaf->name;
        EXPECT_NEAR(box.GetMin().y, measures_.leafClearance, 1e-4f) << leaf->name;
        EXPECT_GT(leaf->GetComponentsInChildren<MeshRendererComponent>().size(), 10u) << "stiles, rails and bars";
    }
    // Each leaf between its post and the middle, with the gaps between them.
    const Bounds l = BoundsOf(left), r = BoundsOf(right);
    EXPECT_NEAR(l.GetMin().x - BoundsOf(leftPost).GetMax().x, measures_.hingeGap, 1e-4f);
    EXPECT_NEAR(BoundsOf(rightPost).GetMin().x - r.GetMax().x, measures_.hingeGap, 1e-4f);
    EXPECT_NEAR(r.GetMin().x - l.GetMax().x, measures_.hingeGap, 1e-4f);
    EXPECT_NEAR(BoundsOf(gate).GetSize().x, App::PlaceholderGate::GetOverallWidth(measures_) + 0.02f, 1e-4f) << "caps overhang";
    EXPECT_NEAR(BoundsOf(gate).center.x, 0.0f, 1e-4f);
}

TEST_F(PlaceholderGateTest, EveryMemberIsPaintedAndCastsShadows) {
    SceneObject* gate = App::PlaceholderGate::Build(measures_, paint_);
    for (const MeshRendererComponent* renderer : gate->GetComponentsInChildren<MeshRendererComponent>()) {
        ASSERT_NE(renderer->GetSharedMaterial(), nullptr);
        EXPECT_EQ(renderer->GetSharedMaterial()->GetColor(), paint_);
        EXPECT_TRUE(renderer->castShadows);
    }
}

}  // namespace
