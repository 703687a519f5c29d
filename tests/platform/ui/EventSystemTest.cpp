#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"

using namespace Engine;

namespace {

// A button on a panel; counts its clicks.
struct CountedButton {
    SceneObject* object;
    Button* button;
    int clicks = 0;
};

void Count(CountedButton& b) {
    b.button->onClick.AddListener([&b] { ++b.clicks; });
}

CountedButton MakeButton(const std::string& name, SceneObject* parent, Rect area) {
    SceneObject* object = UiScene::Panel(name, parent, area);
    CountedButton b{object, object->AddComponent<Button>()};
    return b;
}

class EventSystemTest : public testing::Test {
protected:
    UiScene scene;
};

TEST_F(EventSystemTest, TapReachesTheTopElementOnly) {
    CountedButton below = MakeButton("Below", scene.canvas, {100, 100, 200, 100});
    CountedButton above = MakeButton("Above", scene.canvas, {150, 120, 200, 100});  // later sibling: on top
    Count(below);
    Count(above);

    scene.input->Tap(1, {160, 150});  // where both overlap
    scene.Step(2);
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);

    scene.input->Click({110, 110});  // the part of the lower one left uncovered, by mouse
    scene.Step(2);
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 1);

    // A plain picture laid over the button blocks it; one that takes no rays does not.
    SceneObject* cover = UiScene::Panel("Cover", scene.canvas, {0, 0, 400, 400});
    scene.input->Tap(2, {110, 110});
    scene.Step(2);
    EXPECT_EQ(below.clicks, 1);
    cover->GetComponent<Image>()->raycastTarget = false;
    scene.input->Tap(2, {110, 110});
    scene.Step(2);
    EXPECT_EQ(below.clicks, 2);
}

TEST_F(EventSystemTest, ThePressGoesToTheFirstHandlerAboveTheHitElement) {
    CountedButton button = MakeButton("Button", scene.canvas, {100, 100, 300, 100});
    Count(button);
    // The caption covers the button and takes rays itself, but handles nothing.
    UiScene::Panel("Caption", button.object, {10, 10, 100, 50});
    scene.input->Tap(1, {130, 130});
    scene.Step(2);
    EXPECT_EQ(button.clicks, 1);
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingDrawsOverLaterSiblings) {
    SceneObject* popupHolder = UiScene::Box("Popup", scene.canvas, {0, 0, 600, 600});
    auto* nested = popupHolder->AddComponent<Canvas>();
    CountedButton inPopup = MakeButton("InPopup", popupHolder, {100, 100, 200, 100});
    CountedButton later = MakeButton("Later", scene.canvas, {100, 100, 200, 100});
    Count(inPopup);
    Count(later);

    scene.input->Tap(1, {150, 150});
    scene.Step(2);
    EXPECT_EQ(later.clicks, 1) << "without its own order the nested canvas is drawn in place";

    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    scene.input->Tap(1, {150, 150});
    scene.Step(2);
    EXPECT_EQ(inPopup.clicks, 1);
    EXPECT_EQ(later.clicks, 1);

    const auto hits = scene.events->RaycastAll({150, 150});
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), inPopup.object);
    EXPECT_EQ(hits[1].object.Get(), later.object);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
    CountedButton left = MakeButton("Left", scene.canvas, {0, 0, 100, 100});
    CountedButton right = MakeButton("Right", scene.canvas, {200, 0, 100, 100});
    Count(left);
    Count(right);
    scene.input->TouchBegan(3, {50, 50}).NextFrame().TouchMoved(3, {250, 50}).NextFrame().TouchEnded(3, {250, 50});
    scene.Step(3);
    EXPECT_EQ(left.clicks + right.clicks, 0);

    // Press and release within one frame still clicks.
    scene.input->Press({50, 50}).Release({52, 50});
    scene.Step();
    EXPECT_EQ(left.clicks, 1);
}

TEST_F(EventSystemTest, DisabledOrNotInteractableButtonsDoNotClick) {
    CountedButton button = MakeButton("Button", scene.canvas, {0, 0, 100, 100});
    Count(button);
    button.button->SetInteractable(false);
    scene.input->Tap(1, {50, 50});
    scene.Step(2);
    EXPECT_EQ(button.clicks, 0);
    button.button->SetInteractable(true);
    button.object->SetActive(false);
    scene.input->Tap(1, {50, 50});
    scene.Step(2);
    EXPECT_EQ(button.clicks, 0);
}

// Records the calls it gets.
class Recorder : public ComponentOf<Recorder>,
                 public IPointerPressHandler,
                 public IPointerReleaseHandler,
                 public IPointerClickHandler,
                 public IDragHandler {
public:
    std::vector<std::string> calls;
    void OnPointerPress(const PointerEvent&) override { calls.push_back("press"); }
    void OnPointerRelease(const PointerEvent&) override { calls.push_back("release"); }
    void OnPointerClick(const PointerEvent&) override { calls.push_back("click"); }
    void OnBeginDrag(const PointerEvent&) override { calls.push_back("begin"); }
    void OnDrag(const PointerEvent& e) override { calls.push_back("drag " + std::to_string(static_cast<int>(e.delta.x))); }
    void OnEndDrag(const PointerEvent&) override { calls.push_back("end"); }
};

TEST_F(EventSystemTest, MovingPastTheThresholdDragsInsteadOfClicking) {
    SceneObject* area = UiScene::Panel("Area", scene.canvas, {0, 0, 500, 500});
    auto* recorder = area->AddComponent<Recorder>();
    scene.input->TouchBegan(1, {100, 100}).NextFrame();
    scene.input->TouchMoved(1, {105, 100}).NextFrame();  // under the threshold
    scene.input->TouchMoved(1, {130, 100}).NextFrame();
    scene.input->TouchEnded(1, {130, 100});
    scene.Step(4);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "begin", "drag 25", "release", "end"}));

    recorder->calls.clear();
    scene.input->TouchBegan(1, {100, 100}).NextFrame().TouchMoved(1, {104, 100}).NextFrame().TouchEnded(1, {104, 100});
    scene.Step(3);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
    CountedButton button = MakeButton("Button", scene.canvas, {0, 0, 100, 100});
    auto* image = button.object->GetComponent<Image>();
    button.button->targetGraphic = image;
    button.button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    button.button->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 1);
    button.button->colors.colorMultiplier = 2.0f;
    scene.input->TouchBegan(1, {50, 50});
    scene.Step();
    EXPECT_EQ(button.button->GetCurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image->GetDrawColor(), Color(1, 1, 1, 2));
    scene.input->TouchEnded(1, {50, 50});
    scene.Step();
    EXPECT_EQ(button.button->GetCurrentState(), SelectionState::Normal);
    button.button->SetInteractable(false);
    EXPECT_EQ(image->GetDrawColor(), Color(0.4f, 0.4f, 0.4f, 2));
}

}  // namespace
