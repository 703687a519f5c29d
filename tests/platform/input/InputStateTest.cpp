#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/WindowEvent.h"
#include "platform/input/WindowInput.h"

using namespace Engine;

namespace {

class InputStateTest : public testing::Test {
protected:
    void SetUp() override {
        script = std::make_shared<ScriptedInput>();
        Input::SetSource(script);
    }
    std::shared_ptr<ScriptedInput> script;
};

TEST_F(InputStateTest, PressAndReleaseInOneFrameBothShowAndLastOneFrame) {
    script->Press({10, 20}).Release({12, 22});
    Input::Update();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(12, 22));
    EXPECT_EQ(Input::GetFrameEvents().size(), 2u);
    Input::Update();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_TRUE(Input::GetFrameEvents().empty());
}

TEST_F(InputStateTest, ScriptPlaysOneBatchPerFrameAndHeldStateCarriesOver) {
    script->Press({0, 0}).NextFrame().Move({5, 0}).Move({9, 3}).Wait(1).Release({9, 3});
    struct Frame {
        bool down, held, up;
        Vector2 position, delta;
    };
    const Frame expected[] = {
        {true, true, false, {0, 0}, {0, 0}},
        {false, true, false, {9, 3}, {9, 3}},
        {false, true, false, {9, 3}, {0, 0}},
        {false, false, true, {9, 3}, {0, 0}},
        {false, false, false, {9, 3}, {0, 0}},
    };
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        SCOPED_TRACE(frame);
        Input::Update();
        EXPECT_EQ(Input::GetPointerDown(), expected[frame].down);
        EXPECT_EQ(Input::GetPointer(), expected[frame].held);
        EXPECT_EQ(Input::GetPointerUp(), expected[frame].up);
        EXPECT_EQ(Input::GetPointerPosition(), expected[frame].position);
        EXPECT_EQ(Input::GetPointerDelta(), expected[frame].delta);
    }
    EXPECT_TRUE(script->IsIdle());
}

TEST_F(InputStateTest, TouchPhasesAcrossFrames) {
    script->TouchBegan(7, {100, 100}).NextFrame();
    script->NextFrame();
    script->TouchMoved(7, {110, 95}).TouchMoved(7, {120, 90}).NextFrame();
    script->TouchEnded(7, {121, 90});
    const struct {
        TouchPhase phase;
        Vector2 position, delta;
    } expected[] = {
        {TouchPhase::Began, {100, 100}, {0, 0}},
        {TouchPhase::Stationary, {100, 100}, {0, 0}},
        {TouchPhase::Moved, {120, 90}, {20, -10}},
        {TouchPhase::Ended, {121, 90}, {1, 0}},
    };
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        SCOPED_TRACE(frame);
        Input::Update();
        ASSERT_EQ(Input::GetTouchCount(), 1);
        const Touch touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, 7);
        EXPECT_EQ(touch.phase, expected[frame].phase);
        EXPECT_EQ(touch.position, expected[frame].position);
        EXPECT_EQ(touch.deltaPosition, expected[frame].delta);
    }
    Input::Update();
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

TEST_F(InputStateTest, FirstFingerDrivesThePointerAndLaterFingersDoNot) {
    script->TouchBegan(1, {10, 10}).TouchBegan(2, {500, 500}).NextFrame();
    script->TouchMoved(2, {600, 600}).TouchMoved(1, {20, 10}).NextFrame();
    script->TouchEnded(2, {600, 600}).NextFrame();
    script->TouchEnded(1, {20, 10});

    Input::Update();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(10, 10));
    Input::Update();
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(20, 10));
    Input::Update();
    EXPECT_TRUE(Input::GetPointer()) << "lifting the second finger does not release the pointer";
    EXPECT_FALSE(Input::GetPointerUp());
    Input::Update();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputStateTest, FingersDoNotDriveThePointerWhenSimulationIsOff) {
    Input::State().simulatePointerWithTouches = false;
    script->TouchBegan(1, {10, 10});
    Input::Update();
    EXPECT_EQ(Input::GetTouchCount(), 1);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputStateTest, KeysTextAndScrollLastTheirFrame) {
    script->KeyDown(Key::Shift).KeyStroke(Key::A).Text("é").Text("t").Scroll({0, 1}).Scroll({0, 2}).NextFrame();
    script->KeyUp(Key::Shift);

    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(Key::Shift));
    EXPECT_TRUE(Input::GetKey(Key::Shift));
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_EQ(Input::GetInputString(), "ét");
    EXPECT_EQ(Input::GetScrollDelta(), Vector2(0, 3));

    Input::Update();
    EXPECT_FALSE(Input::GetKeyDown(Key::Shift));
    EXPECT_TRUE(Input::GetKeyUp(Key::Shift));
    EXPECT_FALSE(Input::GetKey(Key::Shift));
    EXPECT_EQ(Input::GetInputString(), "");
    EXPECT_EQ(Input::GetScrollDelta(), Vector2(0, 0));
}

TEST_F(InputStateTest, ScreenEventSetsSizeAndDensity) {
    script->Screen(2560, 1600, 320);
    Input::Update();
    EXPECT_EQ(Input::GetScreenWidth(), 2560);
    EXPECT_EQ(Input::GetScreenHeight(), 1600);
    EXPECT_EQ(Input::GetScreenDpi(), 320);
}

TEST_F(InputStateTest, BackEndFeedsTheStateDirectly) {
    // A window back end feeds events itself after the frame began.
    Input::SetSource(nullptr);
    Input::Update();
    Input::State().Feed(InputEvent::PointerDown({3, 4}));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::GetPointerPosition(), Vector2(3, 4));
}

}  // namespace

namespace {

TEST(WindowDropTest, AFileDroppedOnTheWindowLastsItsFrame) {
    auto window = std::make_shared<Engine::WindowInput>();
    Engine::Input::SetSource(window);
    Engine::WindowEvent drop;
    drop.type = Engine::WindowEventType::FileDropped;
    drop.text = "/home/a/jardin.jpg";
    drop.position = Engine::Vector2(40, 30);
    window->Push(drop);
    Engine::Input::Update();
    const auto& files = Engine::Input::State().GetDroppedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].path, "/home/a/jardin.jpg");
    EXPECT_EQ(files[0].position, Engine::Vector2(40, 30));
    Engine::Input::Update();
    EXPECT_TRUE(Engine::Input::State().GetDroppedFiles().empty());
    Engine::Input::SetSource(nullptr);
}

}  // namespace
