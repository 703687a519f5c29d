#pragma once
// Where the app draws and where its input comes from: a desktop window (events through
// WindowInput), or a headless OpenGL context drawing offscreen (input from a ScriptedInput, empty
// unless a session script fills it). When no OpenGL context at all can be made, the display has
// no renderer: the frame loop still runs, nothing is drawn.
#include <functional>
#include <memory>
#include <string>

#include "platform/resources/Picture.h"

namespace Engine {
class GraphicsContext;
class Renderer;
class Runtime;
class ScriptedInput;
class UiPainter;
class Window;
class WindowInput;
}  // namespace Engine

namespace App {

enum class DisplayKind { None = 0, Window = 1, Headless = 2 };

struct DisplaySettings {
    // Offscreen even when a display is there.
    bool headless = false;
    // A window whose input may also come from a script (GetScriptedInput), posted to the window
    // system so it takes the window's own way in.
    bool scriptedWindow = false;
    int width = 1280;
    int height = 720;
    std::string title = "Quorvel";
};

class Display {
public:
    // A window unless headless (falling back to headless when no window can be made), then a
    // headless context; a display without drawing when neither works (logged as an error).
    static std::unique_ptr<Display> Open(const DisplaySettings& settings);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    DisplayKind GetKind() const { return kind_; }
    bool CanDraw() const;
    // "window (x11), OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe ..." and the like.
    std::string Describe() const;
    int GetScreenWidth() const;
    int GetScreenHeight() const;

    // Hooks the input (and, for windows, closing the window ends the loop), the renderer and the
    // interface painter into the runtime's frame. Detach before the runtime goes.
    void AttachTo(Engine::Runtime& runtime);
    void Detach();
    // What the window's close button does; without a handler it quits at once.
    void SetCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    // The screen as drawn so far this frame, rows top first; empty when nothing is drawn.
    Engine::Picture ReadScreen();

    // The input source of headless displays, and of scripted windows (none for other windows).
    const std::shared_ptr<Engine::ScriptedInput>& GetScriptedInput() const { return scripted_; }
    Engine::Renderer* GetRenderer() const { return renderer_.get(); }

private:
    Display() = default;
    void SetUpDrawing();

    DisplayKind kind_ = DisplayKind::None;
    std::unique_ptr<Engine::GraphicsContext> context_;
    Engine::Window* window_ = nullptr;  // context_ when it is a window
    std::unique_ptr<Engine::Renderer> renderer_;
    std::unique_ptr<Engine::UiPainter> painter_;
    std::shared_ptr<Engine::WindowInput> windowInput_;
    std::shared_ptr<Engine::ScriptedInput> scripted_;
    Engine::Runtime* runtime_ = nullptr;
    int inputHook_ = -1;
    int postHook_ = -1;
    int closeHook_ = -1;
    std::function<void()> closeHandler_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace App
