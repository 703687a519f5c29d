// A window's events as input: the pointer, the wheel, fingers with small ids, keys, text, screen
// size, letting go of everything when the focus goes, and clicks reaching the interface.
#include "platform/input/WindowInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "UiScene.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"

namespace {

using namespace Engine;

WindowEvent Mouse(WindowEventType type, Vector2 at, MouseButton button = MouseButton::Left) {
    WindowEvent e;
    e.type = type;
    e.position = at;
    e.button = button;
    return e;
}

WindowEvent Finger(WindowEventType type, std::int64_t id, Vector2 at) {
    WindowEvent e;
    e.type = type;
    e.fingerId = id;
    e.position = at;
    return e;
}

WindowEvent KeyEvent(WindowEventType type, int key, bool repeat = false) {
    WindowEvent e;
    e.type = type;
    e.key = key;
    e.repeat = repeat;
    return e;
}

WindowEvent Plain(WindowEventType type) {
    WindowEvent e;
    e.type = type;
    return e;
}

TEST(WindowInput, LeftButtonIsThePointerAndTheWheelScrolls) {
    WindowInput input;
    auto events = input.Translate(Mouse(WindowEventType::MouseButtonDown, {10, 20}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_EQ(events[0].position, Vector2(10, 20));
    // Other buttons, and a second press of the held one, give nothing.
    EXPECT_TRUE(input.Translate(Mouse(WindowEventType::MouseButtonDown, {10, 20}, MouseButton::Right)).empty());
    EXPECT_TRUE(input.Translate(Mouse(WindowEventType::MouseButtonDown, {10, 20})).empty());
    EXPECT_TRUE(input.Translate(Mouse(WindowEventType::MouseButtonUp, {10, 20}, MouseButton::Right)).empty());

    events = input.Translate(Mouse(WindowEventType::MouseMoved, {15, 25}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::PointerMove);
    events = input.Translate(Mouse(WindowEventType::MouseButtonUp, {16, 26}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::PointerUp);
    EXPECT_TRUE(input.Translate(Mouse(WindowEventType::MouseButtonUp, {16, 26})).empty());

    WindowEvent wheel = Plain(WindowEventType::MouseWheel);
    wheel.delta = {0, -2};
    events = input.Translate(wheel);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEventType::Scroll);
    EXPECT_EQ(events[0].delta, Vector2(0, -2));
}

TEST(WindowInput, FingersGetTheLowestFreeSmallIds) {
    WindowInput input;
    const std::int64_t first = 0x7f00000001, second = -5, third = 123456789;
    EXPECT_EQ(input.Translate(Finger(WindowEventType::FingerDown, first, {1, 1}))[0].touchId, 0);
    EXPECT_EQ(input.Translate(Finger(WindowEventType::FingerDown, second, {2, 2}))[0].touchId, 1);
    // The same finger going down twice is one finger.
    EXPECT_TRUE(input.Translate(Finger(WindowEventType::FingerDown, second, {2, 2})).empty());
    EXPECT_EQ(input.GetFingerCount(), 2);

    auto moved = input.Translate(Finger(WindowEventType::FingerMoved, second, {3, 3}));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].type, InputEventType::TouchMoved);
    EXPECT_EQ(moved[0].touchId, 1);

    auto lifted = input.Translate(Finger(WindowEventType::FingerUp, first, {1, 1}));
    ASSERT_EQ(lifted.size(), 1u);
    EXPECT_EQ(lifted[0].type, InputEventType::TouchEnded);
    EXPECT_EQ(lifted[0].touchId, 0);
    // Id 0 is free again and goes to the next finger.
    EXPECT_EQ(input.Translate(Finger(WindowEventType::FingerDown, third, {4, 4}))[0].touchId, 0);
    EXPECT_EQ(input.Translate(Finger(WindowEventType::FingerUp, second, {3, 3}))[0].touchId, 1);
    // Fingers never seen going down are ignored.
    EXPECT_TRUE(input.Translate(Finger(WindowEventType::FingerMoved, 999, {5, 5})).empty());
    EXPECT_TRUE(input.Translate(Finger(WindowEventType::FingerUp, 999, {5, 5})).empty());
}

TEST(WindowInput, KeysTextAndScreenSize) {
    WindowInput input;
    input.screenDpi = 192;
    auto down = input.Translate(KeyEvent(WindowEventType::KeyDown, 'a'));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEventType::KeyDown);
    EXPECT_EQ(down[0].key, Key::A);
    EXPECT_TRUE(input.Translate(KeyEvent(WindowEventType::KeyDown, 'a', true)).empty());
    EXPECT_EQ(input.Translate(KeyEvent(WindowEventType::KeyUp, 'a'))[0].type, InputEventType::KeyUp);
    EXPECT_TRUE(input.Translate(KeyEvent(WindowEventType::KeyUp, 'a')).empty());
    EXPECT_EQ(input.Translate(KeyEvent(WindowEventType::KeyDown, static_cast<int>(Key::Return)))[0].key, Key::Return);

    WindowEvent typed = Plain(WindowEventType::TextInput);
    typed.text = "é";
    auto text = input.Translate(typed);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, "é");

    WindowEvent resized = Plain(WindowEventType::Resized);
    resized.width = 800;
    resized.height = 600;
    auto screen = input.Translate(resized);
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0].type, InputEventType::Screen);
    EXPECT_EQ(screen[0].position, Vector2(800, 600));
    EXPECT_EQ(screen[0].dpi, 192.0f);
    EXPECT_TRUE(input.Translate(Plain(WindowEventType::Quit)).empty());
}

TEST(WindowInput, LosingTheFocusLetsGoOfEverythingHeld) {
    WindowInput input;
    input.Translate(Mouse(WindowEventType::MouseButtonDown, {5, 5}));
    input.Translate(Mouse(WindowEventType::MouseMoved, {7, 8}));
    input.Translate(Finger(WindowEventType::FingerDown, 42, {1, 2}));
    input.Translate(KeyEvent(WindowEventType::KeyDown, static_cast<int>(Key::Shift)));
    const auto released = input.Translate(Plain(WindowEventType::FocusLost));
    ASSERT_EQ(released.size(), 3u);
    EXPECT_EQ(released[0].type, InputEventType::TouchCanceled);
    EXPECT_EQ(released[0].position, Vector2(1, 2));
    EXPECT_EQ(released[1].type, InputEventType::PointerUp);
    EXPECT_EQ(released[1].position, Vector2(7, 8));
    EXPECT_EQ(released[2].type, InputEventType::KeyUp);
    EXPECT_EQ(released[2].key, Key::Shift);
    EXPECT_EQ(input.GetFingerCount(), 0);
    EXPECT_TRUE(input.Translate(Plain(WindowEventType::FocusLost)).empty());
    // The button counts as up: pressing again is a new press.
    EXPECT_EQ(input.Translate(Mouse(WindowEventType::MouseButtonDown, {5, 5})).size(), 1u);
}

TEST(WindowInput, PollPumpsTheWindowAndFeedsTheState) {
    WindowInput input;
    std::vector<WindowEvent> windowQueue = {Mouse(WindowEventType::MouseButtonDown, {30, 40}),
                                            Finger(WindowEventType::FingerDown, 77, {50, 60})};
    int pumps = 0;
    input.SetPump([&] {
        ++pumps;
        for (const WindowEvent& e : windowQueue) input.Push(e);
        windowQueue.clear();
    });
    InputState state;
    state.simulatePointerWithTouches = false;
    state.BeginFrame();
    input.Poll(state);
    EXPECT_EQ(pumps, 1);
    EXPECT_TRUE(state.GetMouseDown());
    EXPECT_EQ(state.GetMousePosition(), Vector2(30, 40));
    ASSERT_EQ(state.GetTouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);

    state.BeginFrame();
    input.Poll(state);  // nothing new: the events were fed once
    EXPECT_EQ(pumps, 2);
    EXPECT_FALSE(state.GetMouseDown());
    EXPECT_TRUE(state.GetMouse());
    EXPECT_TRUE(state.GetFrameEvents().empty());
}

TEST(WindowInput, ClicksAndTapsReachInterfaceButtons) {
    UiScene scene;
    auto input = std::make_shared<WindowInput>();
    Input::SetSource(input);
    SceneObject* panel = UiScene::Panel("Catalogue", scene.canvas, {100, 100, 300, 90});
    auto* button = panel->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    input->Push(Mouse(WindowEventType::MouseButtonDown, {150, 140}));
    scene.Step();
    input->Push(Mouse(WindowEventType::MouseButtonUp, {150, 140}));
    scene.Step();
    EXPECT_EQ(clicks, 1);

    input->Push(Finger(WindowEventType::FingerDown, 0x55555555, {200, 150}));
    scene.Step();
    input->Push(Finger(WindowEventType::FingerUp, 0x55555555, {200, 150}));
    scene.Step();
    EXPECT_EQ(clicks, 2);

    // Pressed on the button, let go elsewhere: no click.
    input->Push(Mouse(WindowEventType::MouseButtonDown, {150, 140}));
    scene.Step();
    input->Push(Mouse(WindowEventType::MouseMoved, {700, 700}));
    input->Push(Mouse(WindowEventType::MouseButtonUp, {700, 700}));
    scene.Step();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
