/*
 * Checks the handles made by HandleTemplate: their named parts, their pick masks, and which gizmos
 * show for each tool. The handle tests start from a PlacementScene, whose constructor has already
 * built and selected a handle and run one frame. The tool is static state set through UseTool, and
 * a frame runs before the gizmos are read. Parts are looked up by child index as well as by name,
 * so a changed order fails here just as a changed name does.
 */
#include <gtest/gtest.h>

#include "PlacementTestScene.h"
#include "placement/PlacementLayers.h"
#include "placement/RemoteElementHandle.h"

using namespace Configurator;
using Tool = ElementHandleManager::Tool;

TEST(HandleTemplate, FindsEveryNamedPartAndMakesThePickMaskFromTheGizmoLayers) {
    PlacementScene scene;
    ElementHandle& h = *scene.handle;
    // Stops the test here if initialization did not run, before the parts below are dereferenced.
    ASSERT_TRUE(h.isInitialized);
    for (const auto* part : {&h.refX, &h.refY, &h.refZ, &h.element, &h.gizmoRotX, &h.gizmoRotY, &h.gizmoRotZ, &h.gizmoMove,
                             &h.gizmoScale, &h.gizmoDepth})
        EXPECT_TRUE(*part);
    EXPECT_EQ(h.refX->name, "RefX");
    EXPECT_EQ(h.element->GetParent(), h.refZ.Get());
    ASSERT_EQ(h.gizmoScale->GetChildCount(), 4);
    EXPECT_EQ(h.gizmoScale->GetChild(0)->name, "scaleY");
    EXPECT_EQ(h.gizmoScale->GetChild(1)->name, "scaleX");
    EXPECT_EQ(h.gizmoScale->GetChild(2)->name, "scaleZ");
    EXPECT_EQ(h.gizmoScale->GetChild(3)->name, "scaleXY");
    // The list holds layer numbers and the mask holds one bit per listed layer, so a single entry
    // n gives 1 << n.
    EXPECT_EQ(h.layerList, std::vector<int>{PlacementLayers::kGizmo});
    EXPECT_EQ(h.layerMask, 1u << PlacementLayers::kGizmo);
}

TEST(HandleTemplate, RemoteScaleGizmoHasZThenX) {
    PlacementScene scene;
    RemoteElementHandle* remote = HandleTemplate::BuildRemote();
    scene.Step();
    ASSERT_EQ(RemoteElementHandle::instance.Get(), remote);
    ASSERT_TRUE(remote->gizmoScale);
    // The remote has two scale knobs where the normal handle has four, and they are in another
    // order: index 0 is scaleZ here and scaleY there. An index into one is not valid for the
    // other.
    ASSERT_EQ(remote->gizmoScale->GetChildCount(), 2);
    EXPECT_EQ(remote->gizmoScale->GetChild(0)->name, "scaleZ");
    EXPECT_EQ(remote->gizmoScale->GetChild(1)->name, "scaleX");
    EXPECT_EQ(remote->layerMask, 1u << PlacementLayers::kGizmo);
}

TEST(HandleTemplate, LayerNames) {
    EXPECT_EQ(PlacementLayers::NameToLayer("Config"), PlacementLayers::kConfig);
    EXPECT_EQ(PlacementLayers::NameToLayer("IgnoreOnGUI"), PlacementLayers::kIgnoreOnGUI);
    // The lookup is case sensitive, and an unknown name gives -1, which must not be used as a
    // shift count for a mask.
    EXPECT_EQ(PlacementLayers::NameToLayer("ignoreongui"), -1);
}

TEST(HandleGizmos, EachToolShowsItsOwnGizmosOnTheCurrentHandleOnly) {
    struct Case {
        Tool tool;
        bool rot, move, scale, depth;
    };
    const Case cases[] = {
        {Tool::None, false, false, false, false},      {Tool::Rotation, true, false, false, false},
        {Tool::Translation, false, true, false, false}, {Tool::Scale, false, false, true, false},
        {Tool::Depth, false, false, false, true},
    };
    // One scene serves all the rows, so each row also proves that the gizmos of the row before
    // were switched off.
    PlacementScene scene;
    ElementHandle& h = *scene.handle;
    for (const Case& c : cases) {
        SCOPED_TRACE(ElementHandleManager::ToolName(c.tool));
        PlacementScene::UseTool(c.tool);
        scene.Step();
        EXPECT_EQ(h.gizmoRotX->activeSelf(), c.rot);
        EXPECT_EQ(h.gizmoRotY->activeSelf(), c.rot);
        EXPECT_EQ(h.gizmoRotZ->activeSelf(), c.rot);
        EXPECT_EQ(h.gizmoMove->activeSelf(), c.move);
        EXPECT_EQ(h.gizmoScale->activeSelf(), c.scale);
        EXPECT_EQ(h.gizmoDepth->activeSelf(), c.depth);
    }
    // The last row chose Depth and left gizmoDepth on, so finding it off below is the effect of
    // losing the selection.
    h.UnSelect();
    scene.Step();
    EXPECT_FALSE(ElementHandle::current);
    EXPECT_FALSE(h.gizmoDepth->activeSelf());
}

TEST(HandleTemplate, FittingTheGizmosToAWiderProductKeepsTheNamesAndTheToolState) {
    PlacementScene scene;
    ElementHandle& h = *scene.handle;
    PlacementScene::UseTool(Tool::Scale);
    scene.Step();
    const float before = scene.Part("scaleX")->GetLocalPosition().x;
    // The width goes from 2 to 4, so half of it grows by 1, and the side knob must move out by
    // that same 1.
    HandleTemplate::FitGizmos(h, Engine::Vector3(4.0f, 1.6f, 0.1f));
    EXPECT_NEAR(scene.Part("scaleX")->GetLocalPosition().x - before, 1.0f, 1e-5f);
    EXPECT_EQ(h.gizmoScale->GetChild(0)->name, "scaleY");
    EXPECT_TRUE(h.gizmoScale->activeSelf());
    EXPECT_FALSE(h.gizmoMove->activeSelf());
    int scaleGizmos = 0;
    // Counts the direct children by name, active or not: a rebuilt gizmo must replace the old one,
    // since a hidden leftover would make later lookups by name ambiguous.
    for (int i = 0; i < h.refZ->GetChildCount(); ++i) scaleGizmos += h.refZ->GetChild(i)->name == "gizmoScale";
    EXPECT_EQ(scaleGizmos, 1);
}
