#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

using namespace Engine;

namespace {

// A 400 x 300 view on a 1000 x 900 content whose top-left corner starts at the view's top-left.
class ScrollRectTest : public testing::Test {
protected:
    void SetUp() override {
        view = UiScene::Panel("View", scene.canvas, {100, 100, 400, 300});
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        SceneObject* contentObject = CreateObject("Content", view);
        content = contentObject->AddComponent<RectTransform>();
        content->anchorMin = content->anchorMax = {0, 1};
        content->pivot = {0, 1};
        content->sizeDelta = {1000, 900};
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](const Vector2& v) { last = v; });
    }

    UiScene scene;
    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Vector2 last{-1, -1};
};

TEST_F(ScrollRectTest, NormalisedPositionFollowsTheContent) {
    const struct {
        Vector2 anchored;
        Vector2 normalised;
    } cases[] = {
        {{0, 0}, {0, 1}},        // top-left shown
        {{-600, 600}, {1, 0}},   // bottom-right shown
        {{-300, 300}, {0.5f, 0.5f}},
        {{-150, 450}, {0.25f, 0.25f}},
    };
    for (const auto& c : cases) {
        content->anchoredPosition = c.anchored;
        const Vector2 p = scroll->GetNormalizedPosition();
        EXPECT_NEAR(p.x, c.normalised.x, 1e-4f) << c.anchored.ToString();
        EXPECT_NEAR(p.y, c.normalised.y, 1e-4f) << c.anchored.ToString();
    }
    scroll->SetNormalizedPosition({0.75f, 0.0f});
    EXPECT_EQ(content->anchoredPosition, Vector2(-450, 600));
    EXPECT_EQ(last, Vector2(0.75f, 0.0f));
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_EQ(content->anchoredPosition, Vector2(-450, 0));
}

TEST_F(ScrollRectTest, WheelAndDragMoveTheContentWithinBounds) {
    scene.input->Move({300, 250}).Scroll({0, -2});  // towards the user: further down the content
    scene.Step();
    EXPECT_EQ(content->anchoredPosition, Vector2(0, 60));
    scene.input->Scroll({0, 50});
    scene.Step();
    EXPECT_EQ(content->anchoredPosition, Vector2(0, 0)) << "clamped at the top";

    // Dragging a finger up and left by 200 x 100 shows more of the right and lower parts.
    scene.input->TouchBegan(1, {300, 250}).NextFrame().TouchMoved(1, {100, 350}).NextFrame().TouchEnded(1, {100, 350});
    scene.Step(3);
    EXPECT_EQ(content->anchoredPosition, Vector2(-200, 100));
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 200.0f / 600.0f, 1e-4f);

    scroll->horizontal = false;
    scene.input->TouchBegan(1, {300, 250}).NextFrame().TouchMoved(1, {-2000, 2000}).NextFrame().TouchEnded(1, {0, 0});
    scene.Step(3);
    EXPECT_EQ(content->anchoredPosition, Vector2(-200, 600)) << "vertical only, stopped at the bottom";
}

TEST_F(ScrollRectTest, EntriesScrolledOutOfTheViewTakeNoTaps) {
    // An entry right of the view's edge: on the screen, but outside the view.
    SceneObject* entry = UiScene::Panel("Entry", content->GetObject(), {500, 800, 200, 100});
    int clicks = 0;
    entry->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    auto* mask = view->GetComponent<RectMask>();
    mask->SetEnabled(false);
    scene.input->Tap(1, {650, 350});
    scene.Step(2);
    EXPECT_EQ(clicks, 1);
    mask->SetEnabled(true);
    scene.input->Tap(1, {650, 350});
    scene.Step(2);
    EXPECT_EQ(clicks, 1);
    // Scrolled into the view it takes taps again.
    scroll->SetHorizontalNormalizedPosition(1.0f);
    scene.input->Tap(1, {150, 350});
    scene.Step(2);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
