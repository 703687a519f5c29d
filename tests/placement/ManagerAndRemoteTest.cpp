/*
 * Checks which object gets to act on input: the tool manager, the interface on top of the scene,
 * or the remote handle that stands in for an element out of view. The active and last tools are
 * static and shared by the manager and both handles, so a tool chosen through a toggle reaches
 * whichever handle is showing. Visibility is worked out frame by frame, which is why the remote
 * tests move the element, step, and then drag. The screen is 1000 pixels wide, so a drag moves the
 * element by 8 / 1000 per pixel.
 */
#include <gtest/gtest.h>

#include "PlacementTestScene.h"
#include "menu/ToggleGroupExtended.h"
#include "placement/PlacementLayers.h"
#include "placement/RemoteElementHandle.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRaycaster.h"

using namespace Configurator;
using Engine::Vector2;
using Engine::Vector3;
using Tool = ElementHandleManager::Tool;

namespace {
// Anchors and pivot are all at the lower left, so `at` and `size` are plain pixels from the
// parent's lower left corner. The button below thus covers x 10 to 110 and y 10 to 70, which
// contains the touch at (50, 40). The Image gives the raycaster something to hit.
Engine::SceneObject* Panel(const char* name, Engine::SceneObject* parent, Vector2 at, Vector2 size) {
    Engine::SceneObject* object = Engine::CreateObject(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    object->AddComponent<Engine::Image>();
    return object;
}
}  // namespace

TEST(ElementHandleManager, ChoosesToolsByValueNumberOrNameAndTogglesSwitchOffOnlyTheirOwnTool) {
    PlacementScene scene;
    auto* manager = Engine::CreateObject("Tools")->AddComponent<ElementHandleManager>();
    // Names are matched without regard to case.
    manager->SetActiveTool(std::string("dEpTh"));
    EXPECT_EQ(ElementHandleManager::activeTool, Tool::Depth);
    EXPECT_EQ(ElementHandleManager::lastTool, Tool::Depth);
    Engine::Log::Capture log;
    manager->SetActiveTool(7);
    // Neither an unknown number nor an unknown name changes the tool, so Depth survives both
    // calls. "move" is not a name for Translation.
    manager->SetActiveTool(std::string("move"));
    EXPECT_EQ(ElementHandleManager::activeTool, Tool::Depth);
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "ElementHandleManager: no tool number 7"), 1);
    manager->SetActiveTool(3);
    EXPECT_EQ(ElementHandleManager::activeTool, Tool::Scale);
    manager->ActivateRotateTool(false);  // not the active one: nothing
    EXPECT_EQ(ElementHandleManager::activeTool, Tool::Scale);
    manager->ActivateScaleTool(false);
    EXPECT_EQ(ElementHandleManager::activeTool, Tool::None);
    manager->ActivateTranslateTool(true);
    EXPECT_EQ(ElementHandleManager::activeTool, Tool::Translation);
    // The capture has been open since before the failed calls, so a count of 1 also shows that
    // none of them reported this change.
    EXPECT_EQ(log.Count(Engine::Log::Level::Info, "ActivateTranslateTool True"), 1);
    EXPECT_EQ(log.Count(Engine::Log::Level::Info, "Changing tool: Translation"), 1);
}

TEST(ElementHandleManager, ATouchOnTheInterfaceSwitchesTheToolOffUnlessTheObjectIgnoresIt) {
    struct Case {
        int layer;
        bool switchedOff;
    };
    for (const Case c : {Case{0, true}, Case{PlacementLayers::kIgnoreOnGUI, false}}) {
        SCOPED_TRACE(c.layer);
        PlacementScene scene;
        Engine::SceneObject* canvas = Engine::CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::UIRaycaster>();
        Engine::SceneObject* bar = Panel("Bar", canvas, {0, 0}, {1000, 80});
        auto* group = bar->AddComponent<ToggleGroupExtended>();
        // Lets the group end up with no toggle on, the state it has to reach when the touch
        // switches the tool off.
        group->allowSwitchOff = true;
        Engine::SceneObject* button = Panel("Move", bar, {10, 10}, {100, 60});
        button->layer = c.layer;
        auto* toggle = button->AddComponent<Engine::Toggle>();
        toggle->SetGroup(group);
        auto* manager = Engine::CreateObject("Tools")->AddComponent<ElementHandleManager>();
        // Links the manager to the toggles, so that dropping the tool also clears the button;
        // otherwise the bar would show a tool that is no longer active.
        manager->tge = group;
        toggle->onValueChanged.AddPersistentListener([manager](bool on) { manager->ActivateTranslateTool(on); });
        toggle->SetIsOn(true);
        scene.Step();
        ASSERT_EQ(ElementHandleManager::activeTool, Tool::Translation);

        EXPECT_EQ(ElementHandleManager::IsOnGUI({50, 40}), true);
        // The bar, on layer 0, lies behind the button at this point as well. The expected false
        // for an ignored button therefore means that the object on top decides and the bar behind
        // it does not count.
        EXPECT_EQ(ElementHandleManager::IsOnGUI({50, 40}, PlacementLayers::kIgnoreOnGUI), c.switchedOff);
        EXPECT_FALSE(ElementHandleManager::IsOnGUI({500, 400}));
        const Vector3 before = scene.handle->GetObject()->GetPosition();
        // Begins on the button and ends 200 pixels to the right, beyond its edge, so where the
        // touch began settles the outcome.
        scene.input->TouchBegan(1, {50, 40}).NextFrame().TouchMoved(1, {250, 140}).NextFrame().TouchEnded(1, {250, 140}).NextFrame();
        scene.Play();
        EXPECT_EQ(ElementHandleManager::activeTool, c.switchedOff ? Tool::None : Tool::Translation);
        EXPECT_EQ(toggle->IsOn(), !c.switchedOff);
        if (c.switchedOff) {
            EXPECT_EQ(ElementHandleManager::lastTool, Tool::Translation);
        }
        // A drag from an ignored interface object moves the element (200 px x 8 / 1000); from a
        // button, the tool is off.
        EXPECT_FLOAT_EQ(scene.handle->GetObject()->GetPosition().x, before.x + (c.switchedOff ? 0.0f : 1.6f));
    }
}

TEST(RemoteElementHandle, TakesOverWhenTheElementLeavesTheViewAndBringsItBack) {
    PlacementScene scene;
    RemoteElementHandle* remote = HandleTemplate::BuildRemote();
    ElementHandle& h = *scene.handle;
    h.dirParam = {{1, -1}};
    PlacementScene::UseTool(Tool::Translation);
    scene.Step();
    EXPECT_TRUE(h.gizmoMove->activeSelf());
    EXPECT_EQ(remote->linkedHandle.Get(), &h);

    // Half a metre beyond the left edge of the view at this depth (4 m, half-width 3.85 m).
    h.GetObject()->SetPosition(Vector3(-4.0f, 0, -4));
    // The product is 2 wide and now spans x from -5 to -3, so its left side is past the edge at
    // -3.85 and its right side is still in view. The two flags below tell those sides apart.
    scene.Step(2);
    EXPECT_TRUE(ElementHandle::showRemoteHandle);
    EXPECT_FALSE(h.left);
    EXPECT_TRUE(h.right);
    EXPECT_FALSE(h.gizmoMove->activeSelf());
    EXPECT_TRUE(remote->remoteHandleVisible);
    EXPECT_TRUE(remote->gizmoMove->activeSelf());
    // The handle's single direction entry has reached the remote, which was built without it.
    EXPECT_EQ(remote->dirParam.size(), 1u);

    // A drag anywhere drives the linked handle: 250 px x 8 / 1000 = 2 m to the right.
    scene.Drag({600, 300}, {850, 300}, 5);
    EXPECT_NEAR(h.GetObject()->GetPosition().x, -2.0f, 1e-3f);
    // At x = -2 the product spans -3 to -1 and is inside the view again, so one more frame hands
    // control back to its own gizmos.
    scene.Step();
    EXPECT_FALSE(ElementHandle::showRemoteHandle);
    EXPECT_FALSE(remote->remoteHandleVisible);
    EXPECT_FALSE(remote->gizmoMove->activeSelf());
    EXPECT_TRUE(h.gizmoMove->activeSelf());
}

TEST(RemoteElementHandle, ScalesTheLinkedContainerWithAFloorOfOneHalf) {
    PlacementScene scene;
    RemoteElementHandle* remote = HandleTemplate::BuildRemote();
    ElementHandle& h = *scene.handle;
    h.minimalScaleFactor = 0.1f;  // the remote keeps its own floor
    PlacementScene::UseTool(Tool::Scale);
    h.GetObject()->SetPosition(Vector3(9.0f, 0, -4));
    scene.Step(2);
    // Without the remote showing, the drag below would test the handle's own scaling and its lower
    // floor.
    ASSERT_TRUE(remote->remoteHandleVisible);
    // Not on a gizmo: the xy change, by the larger movement (dy = -400: d = 0.8 on every axis).
    scene.Drag({300, 500}, {310, 100});
    // 1 - 0.8 = 0.2 lies above the handle's floor of 0.1 and below the remote's 0.5, so the result
    // tells which of the two floors was used.
    EXPECT_FLOAT_EQ(h.element->GetLocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(h.element->GetLocalScale().y, 0.5f);
}
