// Windows through the window system (its offscreen driver on machines without a display), and the
// translation of its events into WindowEvent.
#include "RenderTestScene.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/Gl.h"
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
    // A quarter down is window row 12, whose pixels start 13 rows of 2 pixels below the top, as
    // for the mouse.
    EXPECT_FLOAT_EQ(out.position.x, 50.0f);
    EXPECT_FLOAT_EQ(out.position.y, 74.0f);
    EXPECT_FLOAT_EQ(out.delta.y, -10.0f);

    // Mouse events the window system makes up from touches are left to the finger events.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateSdlEvent(e, metrics, out));
}

::testing::AssertionResult SamePosition(const Vector2& finger, const Vector2& mouse) {
    if (finger.x == mouse.x && finger.y == mouse.y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "finger at (" << finger.x << ", " << finger.y << "), mouse at (" << mouse.x << ", "
                                         << mouse.y << ")";
}

// A finger anywhere over a window unit reports what the mouse over that unit reports, on every
// row and column of windows with and without a denser drawable, so that taps land on the element
// a click at the same place would.
TEST(WindowEvents, FingersReportThePositionTheMouseReportsOverTheSameUnit) {
    const WindowMetrics windows[] = {{100, 50, 200, 100}, {128, 96, 128, 96}, {3, 2, 6, 4}};
    for (const WindowMetrics& m : windows) {
        for (int row = 0; row < m.windowHeight; ++row) {
            for (int column = 0; column < m.windowWidth; ++column) {
                const Vector2 mouse = MouseToScreen(m, column, row);
                // Start, centre and just before the end of the unit.
                for (const float within : {0.0f, 0.5f, 0.999f}) {
                    const float nx = (column + within) / m.windowWidth, ny = (row + within) / m.windowHeight;
                    ASSERT_TRUE(SamePosition(FingerToScreen(m, nx, ny), mouse))
                        << m.windowWidth << "x" << m.windowHeight << " unit " << column << "," << row << " at " << within;
                }
            }
        }
        // The window's top edge is its top row, inside the drawable, not one row above it.
        const float scaleY = static_cast<float>(m.drawableHeight) / m.windowHeight;
        EXPECT_FLOAT_EQ(FingerToScreen(m, 0.0f, 0.0f).y, m.drawableHeight - scaleY);
        EXPECT_LT(FingerToScreen(m, 0.5f, 0.0f).y, static_cast<float>(m.drawableHeight));
        // The far edges and fingers dragged off the window stay on the edge rows and columns.
        const int lastColumn = m.windowWidth - 1, lastRow = m.windowHeight - 1;
        EXPECT_TRUE(SamePosition(FingerToScreen(m, 1.0f, 1.0f), MouseToScreen(m, lastColumn, lastRow)));
        EXPECT_TRUE(SamePosition(FingerToScreen(m, 1.7f, -0.4f), MouseToScreen(m, lastColumn, 0)));
        EXPECT_TRUE(SamePosition(FingerToScreen(m, -0.1f, 2.0f), MouseToScreen(m, 0, lastRow)));
    }
}

TEST(WindowEvents, AFingerPositionThatIsNotANumberIsLoggedAndKeptInTheWindow) {
    const WindowMetrics m{100, 50, 200, 100};
    Log::Capture log;
    EXPECT_TRUE(SamePosition(FingerToScreen(m, std::numeric_limits<float>::quiet_NaN(), 0.5f), MouseToScreen(m, 0, 25)));
    EXPECT_EQ(log.CountContaining(Log::Level::Warning, "Finger position is not a number"), 1);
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

// Input posted to the window system comes back as the same input at the same pixel, on a
// window of density 1 and on one of density 2 (a pixel is then half a window unit: the position
// comes back at the start of the unit it falls in).
TEST(WindowEvents, PostedInputComesBackAsItWasGiven) {
    struct Case {
        InputEvent given;
        WindowEventType expected;
    };
    const std::vector<Case> cases = {
        {InputEvent::PointerDown({10, 20}), WindowEventType::MouseButtonDown},
        {InputEvent::PointerUp({639, 0}), WindowEventType::MouseButtonUp},
        {InputEvent::PointerMove({0, 359}), WindowEventType::MouseMoved},
        {InputEvent::Touch(InputEventType::TouchBegan, 2, {320, 180}), WindowEventType::FingerDown},
        {InputEvent::Touch(InputEventType::TouchMoved, 2, {321, 181}), WindowEventType::FingerMoved},
        {InputEvent::Touch(InputEventType::TouchEnded, 2, {5, 355}), WindowEventType::FingerUp},
    };
    for (const int density : {1, 2}) {
        WindowMetrics metrics;
        metrics.windowWidth = 640 / density;
        metrics.windowHeight = 360 / density;
        metrics.drawableWidth = 640;
        metrics.drawableHeight = 360;
        for (const Case& c : cases) {
            SDL_Event sdl;
            ASSERT_TRUE(InputEventToSdl(c.given, metrics, 1, sdl));
            WindowEvent back;
            ASSERT_TRUE(TranslateSdlEvent(sdl, metrics, back));
            EXPECT_EQ(back.type, c.expected);
            const float unit = static_cast<float>(density);
            EXPECT_NEAR(back.position.x, std::floor(c.given.position.x / unit) * unit, 0.01f) << density;
            // Rows: the window unit holding the pixel, reported at its lower edge.
            EXPECT_NEAR(back.position.y, c.given.position.y, unit) << density;
            if (c.expected == WindowEventType::FingerDown) EXPECT_EQ(back.fingerId, 2);
        }
    }
    // Keys and text.
    SDL_Event sdl;
    WindowEvent back;
    ASSERT_TRUE(InputEventToSdl(InputEvent::KeyChange(Key::Escape, true), WindowMetrics{}, 1, sdl));
    ASSERT_TRUE(TranslateSdlEvent(sdl, WindowMetrics{}, back));
    EXPECT_EQ(back.key, static_cast<int>(Key::Escape));
    ASSERT_TRUE(InputEventToSdl(InputEvent::TypedText("Fenêtre"), WindowMetrics{}, 1, sdl));
    ASSERT_TRUE(TranslateSdlEvent(sdl, WindowMetrics{}, back));
    EXPECT_EQ(back.text, "Fenêtre");
    // A text longer than the event holds is cut before a whole character.
    ASSERT_TRUE(InputEventToSdl(InputEvent::TypedText(std::string(30, 'a') + "é"), WindowMetrics{}, 1, sdl));
    EXPECT_EQ(std::string(sdl.text.text), std::string(30, 'a'));
    EXPECT_FALSE(InputEventToSdl(InputEvent::ScreenSize(10, 10, 96), WindowMetrics{}, 1, sdl));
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
    // The mouse over the same place: the middle column of the top row.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEMOTION;
    mouse.motion.x = window->GetWidth() / 2;
    mouse.motion.y = 0;
    SDL_PushEvent(&mouse);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    ASSERT_GE(seen.size(), 2u);
    const auto down = std::find_if(seen.begin(), seen.end(), [](const WindowEvent& e) { return e.type == WindowEventType::FingerDown; });
    ASSERT_NE(down, seen.end());
    const auto moved = std::find_if(seen.begin(), seen.end(), [](const WindowEvent& e) { return e.type == WindowEventType::MouseMoved; });
    ASSERT_NE(moved, seen.end());
    EXPECT_FLOAT_EQ(down->position.x, window->GetScreenWidth() * 0.5f);
    EXPECT_LT(down->position.y, static_cast<float>(window->GetScreenHeight())) << "inside the drawable";
    EXPECT_TRUE(SamePosition(down->position, moved->position));
    EXPECT_TRUE(window->IsCloseRequested());
}

// A window draws multisampled into a framebuffer of its own, resolves it and copies it into the
// window's: what the window shows (and a screenshot reads) has smooth edges.
TEST(Window, MultisampledFramesAreResolvedIntoTheWindow) {
    WindowSettings settings;
    settings.width = 128;
    settings.height = 96;
    settings.hidden = true;
    settings.vsync = false;
    auto window = Window::Create(settings);
    if (!window) GTEST_SKIP() << "no window system available";
    Runtime runtime;
    RenderTest::TiltedBarScene();  // the window draws every camera
    Renderer renderer(*window);
    ASSERT_TRUE(renderer.IsReady());
    renderer.RenderFrame();
    const Picture screen = renderer.ReadScreen();
    ASSERT_EQ(screen.width, window->GetScreenWidth());
    int between = 0, white = 0;
    for (size_t i = 0; i < screen.pixels.size(); i += 4) {
        between += screen.pixels[i] > 20 && screen.pixels[i] < 235;
        white += screen.pixels[i] >= 235;
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(between, screen.height);
}

}  // namespace
