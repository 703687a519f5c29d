// Windows through the window system (its offscreen driver on machines without a display), and the
// translation of its events into WindowEvent.
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include "platform/render/gl/Gl.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/SdlEvents.h"

namespace {

using namespace Engine;

TEST(WindowEvents, PositionsArePixelsFromTheBottomLeft) {
    // A window of 100 x 50 units with a drawable of 200 x 100 pixels.
    const WindowMetrics metrics{100, 50, 200, 100};
    SDL_Event e{};
    WindowEvent out;

    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 0;  // top row
    ASSERT_TRUE(TranslateSdlEvent(e, metrics, out));
    EXPECT_EQ(out.type, WindowEventType::MouseButtonDown);
    EXPECT_EQ(out.button, MouseButton::Right);
    EXPECT_FLOAT_EQ(out.position.x, 20.0f);
    EXPECT_FLOAT_EQ(out.position.y, 98.0f);

    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 0;
    e.motion.y = 49;  // bottom row
    e.motion.xrel = 3;
    e.motion.yrel = 2;  // downwards on screen
    ASSERT_TRUE(TranslateSdlEvent(e, metrics, out));
    EXPECT_FLOAT_EQ(out.position.y, 0.0f);
    EXPECT_FLOAT_EQ(out.delta.x, 6.0f);
    EXPECT_FLOAT_EQ(out.delta.y, -4.0f);

    e = SDL_Event{};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    e.tfinger.dy = 0.1f;
    ASSERT_TRUE(TranslateSdlEvent(e, metrics, out));
    EXPECT_EQ(out.type, WindowEventType::FingerMoved);
    EXPECT_EQ(out.fingerId, 7);
    EXPECT_FLOAT_EQ(out.position.x, 50.0f);
    EXPECT_FLOAT_EQ(out.position.y, 75.0f);
    EXPECT_FLOAT_EQ(out.delta.y, -10.0f);

    // Mouse events the window system makes up from touches are left to the finger events.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateSdlEvent(e, metrics, out));
}

TEST(WindowEvents, KeysUseOurCodes) {
    EXPECT_EQ(TranslateSdlKey(SDLK_a), 'a');
    EXPECT_EQ(TranslateSdlKey(SDLK_RETURN), static_cast<int>(Key::Return));
    EXPECT_EQ(TranslateSdlKey(SDLK_LEFT), static_cast<int>(Key::Left));
    EXPECT_EQ(TranslateSdlKey(SDLK_F3), static_cast<int>(Key::F1) + 2);
    EXPECT_EQ(TranslateSdlKey(SDLK_RSHIFT), static_cast<int>(Key::Shift));
    EXPECT_EQ(TranslateSdlKey(SDLK_AUDIOPLAY), static_cast<int>(Key::None));

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_z;
    e.key.keysym.mod = KMOD_LCTRL | KMOD_RSHIFT;
    e.key.repeat = 1;
    WindowEvent out;
    ASSERT_TRUE(TranslateSdlEvent(e, WindowMetrics{}, out));
    EXPECT_EQ(out.type, WindowEventType::KeyDown);
    EXPECT_EQ(out.key, 'z');
    EXPECT_EQ(out.modifiers, ModifierControl | ModifierShift);
    EXPECT_TRUE(out.repeat);
}

TEST(Window, DrawsPresentsAndDeliversEvents) {
    WindowSettings settings;
    settings.title = "Render test";
    settings.width = 128;
    settings.height = 96;
    settings.hidden = true;
    settings.vsync = false;
    auto window = Window::Create(settings);
    if (!window) GTEST_SKIP() << "no window system available";
    ASSERT_TRUE(window->MakeCurrent());
    EXPECT_EQ(window->GetTitle(), "Render test");
    EXPECT_TRUE(window->HasWindowSurface());
    EXPECT_EQ(window->GetScreenWidth(), static_cast<int>(128 * window->GetDensity()));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window->GetScreenWidth(), window->GetScreenHeight());
    glClearColor(1, 0.5f, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto pixels = ReadPixelsTopDown(0, 0, 4, 4);
    ASSERT_EQ(pixels.size(), 64u);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_NEAR(pixels[1], 128, 1);
    window->Present();

    std::vector<WindowEvent> seen;
    window->SetEventCallback([&](const WindowEvent& e) { seen.push_back(e); });
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.0f;
    SDL_PushEvent(&finger);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    ASSERT_GE(seen.size(), 2u);
    const auto down = std::find_if(seen.begin(), seen.end(), [](const WindowEvent& e) { return e.type == WindowEventType::FingerDown; });
    ASSERT_NE(down, seen.end());
    EXPECT_FLOAT_EQ(down->position.x, window->GetScreenWidth() * 0.5f);
    EXPECT_FLOAT_EQ(down->position.y, static_cast<float>(window->GetScreenHeight()));
    EXPECT_TRUE(window->IsCloseRequested());
}

}  // namespace
