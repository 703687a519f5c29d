#include "platform/render/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/SdlEvents.h"

namespace Engine {

namespace {

SDL_Window* AsWindow(void* p) { return static_cast<SDL_Window*>(p); }

void RequestContext(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    SDL_SetMainReady();
    // The video subsystem, like the EGL display, stays up for the life of the process once it was
    // started: quitting it unloads the GL driver, and windows made later would load it again.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Warning(std::string("Window: video initialisation failed: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> result(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    // The pixel format and profile are fixed when the window is made, so each attempt makes its own.
    const bool firstEs = settings.preferEs || Gl::kEsOnly;
    for (const bool es : {firstEs, !firstEs}) {
        if (!es && Gl::kEsOnly) continue;
        RequestContext(es);
        SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                              settings.width > 0 ? settings.width : 1,
                                              settings.height > 0 ? settings.height : 1, flags);
        if (!window) continue;
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (!context) {
            SDL_DestroyWindow(window);
            continue;
        }
        result->window_ = window;
        result->context_ = context;
        result->api_ = es ? GraphicsApi::Es3 : GraphicsApi::DesktopCore;
        break;
    }
    if (!result->window_) {
        Log::Warning(std::string("Window: no OpenGL 3.3 core or OpenGL ES 3.0 window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    result->ReadContextTexts();
    return result;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(AsWindow(window_));
}

bool Window::MakeCurrent() { return SDL_GL_MakeCurrent(AsWindow(window_), static_cast<SDL_GLContext>(context_)) == 0; }

int Window::GetScreenWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    return w;
}

int Window::GetScreenHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    return h;
}

void Window::Present() { SDL_GL_SwapWindow(AsWindow(window_)); }

int Window::GetWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(AsWindow(window_), &w, &h);
    return w;
}

int Window::GetHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(AsWindow(window_), &w, &h);
    return h;
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(AsWindow(window_), width, height); }

float Window::GetDensity() const {
    const int w = GetWidth();
    return w > 0 ? static_cast<float>(GetScreenWidth()) / static_cast<float>(w) : 1.0f;
}

std::string Window::GetTitle() const { return SDL_GetWindowTitle(AsWindow(window_)); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(AsWindow(window_), title.c_str()); }

std::string Window::GetVideoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

void Window::PumpEvents() {
    WindowMetrics metrics;
    SDL_GetWindowSize(AsWindow(window_), &metrics.windowWidth, &metrics.windowHeight);
    SDL_GL_GetDrawableSize(AsWindow(window_), &metrics.drawableWidth, &metrics.drawableHeight);
    SDL_Event event;
    WindowEvent translated;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GetWindowSize(AsWindow(window_), &metrics.windowWidth, &metrics.windowHeight);
            SDL_GL_GetDrawableSize(AsWindow(window_), &metrics.drawableWidth, &metrics.drawableHeight);
        }
        if (!TranslateSdlEvent(event, metrics, translated)) continue;
        if (translated.type == WindowEventType::Quit) closeRequested_ = true;
        if (callback_) callback_(translated);
    }
}

void Window::Post(const InputEvent& event) {
    WindowMetrics metrics;
    SDL_GetWindowSize(AsWindow(window_), &metrics.windowWidth, &metrics.windowHeight);
    SDL_GL_GetDrawableSize(AsWindow(window_), &metrics.drawableWidth, &metrics.drawableHeight);
    SDL_Event sdl;
    if (!InputEventToSdl(event, metrics, SDL_GetWindowID(AsWindow(window_)), sdl)) return;
    if (SDL_PushEvent(&sdl) < 0) Log::Warning(std::string("Input not posted to the window: ") + SDL_GetError());
}

}  // namespace Engine
