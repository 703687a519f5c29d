#pragma once
// A desktop window with an OpenGL 3.3 core context (OpenGL ES 3.0 when the desktop profile is not
// available). Without a display the window system's offscreen driver is used, so the same code runs
// on build machines. Events are read by PumpEvents and handed to the event callback in our own
// form (WindowEvent).
#include <functional>
#include <memory>
#include <string>

#include "platform/input/WindowEvent.h"
#include "platform/render/GraphicsContext.h"

namespace Engine {

struct InputEvent;

struct WindowSettings {
    std::string title = "Quorvel";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool hidden = false;
    bool vsync = true;
    bool preferEs = false;
};

class Window final : public GraphicsContext {
public:
    using EventCallback = std::function<void(const WindowEvent&)>;

    // None (and a logged reason) when no window or context can be made.
    static std::unique_ptr<Window> Create(const WindowSettings& settings = {});
    // True when there is a screen to open a window on: a desktop session, or the page's canvas.
    static bool IsDisplayAvailable();
    ~Window() override;

    bool MakeCurrent() override;
    bool HasWindowSurface() const override { return true; }
    // Drawable size in pixels (larger than the window size on high density screens).
    int GetScreenWidth() const override;
    int GetScreenHeight() const override;
    void Present() override;

    // Window size in the window system's units.
    int GetWidth() const;
    int GetHeight() const;
    void SetSize(int width, int height);
    // Drawable pixels per window unit.
    float GetDensity() const;
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
    // The window system driver in use ("x11", "wayland", "offscreen" ...).
    std::string GetVideoDriver() const;

    void SetEventCallback(EventCallback callback) { callback_ = std::move(callback); }
    // Reads every pending event and hands it to the callback.
    void PumpEvents();
    // True once a quit event was seen.
    bool IsCloseRequested() const { return closeRequested_; }
    // Hands the input to the window system as if it came from a device, so it comes back through
    // PumpEvents and the usual translation (scripted runs in a real window).
    void Post(const InputEvent& event);
    // Forgets the quit event seen, for a close that the app first asks about.
    void ClearCloseRequest() { closeRequested_ = false; }

private:
    Window() = default;

    void* window_ = nullptr;   // SDL_Window
    void* context_ = nullptr;  // SDL_GLContext
    EventCallback callback_;
    bool closeRequested_ = false;
};

}  // namespace Engine
