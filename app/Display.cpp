#include "Display.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/WindowInput.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiPainter.h"

namespace App {

using namespace Engine;

namespace {
// Desktop screens are taken at the usual 96 dots per inch, times the window's pixel density.
constexpr float kDesktopDpi = 96.0f;
}  // namespace

std::unique_ptr<Display> Display::Open(const DisplaySettings& settings) {
    std::unique_ptr<Display> display(new Display());
    display->width_ = settings.width;
    display->height_ = settings.height;
    WindowSettings windowSettings;
    windowSettings.title = settings.title;
    windowSettings.width = settings.width;
    windowSettings.height = settings.height;
    if (!settings.headless) {
        if (std::unique_ptr<Window> window = Window::Create(windowSettings)) {
            display->window_ = window.get();
            display->context_ = std::move(window);
            display->kind_ = DisplayKind::Window;
        } else {
            Log::Warning("Display: no window could be opened; drawing offscreen instead");
        }
    }
    if (!display->context_) {
        HeadlessContextSettings headless;
        headless.screenWidth = settings.width;
        headless.screenHeight = settings.height;
        if ((display->context_ = GraphicsContext::CreateHeadless(headless))) display->kind_ = DisplayKind::Headless;
    }
    // Where no offscreen context exists (the browser), an offscreen run draws into the window
    // instead and still takes its input from the script alone.
    if (!display->context_ && settings.headless && Window::IsDisplayAvailable()) {
        if (std::unique_ptr<Window> window = Window::Create(windowSettings)) {
            display->window_ = window.get();
            display->context_ = std::move(window);
            display->kind_ = DisplayKind::Headless;
            Log::Info("Display: no offscreen context; the run draws into the window, without its input");
        }
    }
    if (!display->context_) {
        Log::Error("Display: no OpenGL context could be made; the app runs without drawing");
    } else {
        display->SetUpDrawing();
    }

    if (display->window_ && display->kind_ == DisplayKind::Window) {
        display->windowInput_ = std::make_shared<WindowInput>();
        display->windowInput_->screenDpi = kDesktopDpi * display->window_->GetDensity();
        display->window_->SetEventCallback([input = display->windowInput_](const WindowEvent& event) { input->Push(event); });
        display->windowInput_->SetPump([window = display->window_] { window->PumpEvents(); });
        if (settings.scriptedWindow) display->scripted_ = std::make_shared<ScriptedInput>();
    } else {
        display->scripted_ = std::make_shared<ScriptedInput>();
    }
    return display;
}

void Display::SetUpDrawing() {
    renderer_ = std::make_unique<Renderer>(*context_);
    painter_ = std::make_unique<UiPainter>(*context_);
    if (!renderer_->IsReady() || !painter_->IsReady()) {
        Log::Error("Display: the OpenGL context cannot run the built-in programs; nothing will be drawn");
        return;
    }
    renderer_->SetOverlay([painter = painter_.get()](int width, int height) { painter->Paint(width, height); });
}

Display::~Display() {
    Detach();
    if (renderer_) renderer_->SetOverlay(nullptr);
    painter_.reset();
    renderer_.reset();
    if (window_) window_->SetEventCallback(nullptr);
}

bool Display::CanDraw() const { return renderer_ && renderer_->IsReady() && painter_ && painter_->IsReady(); }

std::string Display::Describe() const {
    if (!context_) return "none (no OpenGL context)";
    std::string kind = window_ ? "window (" + window_->GetVideoDriver() + ")" : std::string("headless EGL");
    std::string text = kind + ", OpenGL " + context_->GetVersionText();
    if (!context_->GetRendererText().empty()) text += ", " + context_->GetRendererText();
    return text;
}

int Display::GetScreenWidth() const { return context_ ? context_->GetScreenWidth() : width_; }
int Display::GetScreenHeight() const { return context_ ? context_->GetScreenHeight() : height_; }

void Display::AttachTo(Runtime& runtime) {
    Detach();
    runtime_ = &runtime;
    const float dpi = windowInput_ ? windowInput_->screenDpi : kDesktopDpi;
    // The interface lays itself out on the screen size the input reports: set it before the
    // first frame; windows report later changes themselves.
    Input::State().Feed(InputEvent::ScreenSize(static_cast<float>(GetScreenWidth()), static_cast<float>(GetScreenHeight()), dpi));
    if (windowInput_) {
        Input::SetSource(windowInput_);
        // A script's input for this frame goes to the window system before the window is read.
        if (scripted_)
            postHook_ = runtime.AddFrameHook(FramePhase::Input, [this] {
                for (const InputEvent& event : scripted_->TakeBatch()) window_->Post(event);
            });
    } else {
        Input::SetSource(scripted_);
    }
    inputHook_ = Input::Install(runtime);
    if (window_) {
        closeHook_ = runtime.AddFrameHook(FramePhase::Input, [this] {
            if (!window_->IsCloseRequested() || !runtime_) return;
            if (!closeHandler_) {
                runtime_->RequestQuit();
                return;
            }
            window_->ClearCloseRequest();
            closeHandler_();
        });
    }
    if (CanDraw()) renderer_->AttachTo(runtime);
}

void Display::Detach() {
    if (!runtime_) return;
    if (renderer_) renderer_->Detach();
    runtime_->RemoveFrameHook(inputHook_);
    if (closeHook_ >= 0) runtime_->RemoveFrameHook(closeHook_);
    if (postHook_ >= 0) runtime_->RemoveFrameHook(postHook_);
    Input::SetSource(nullptr);
    runtime_ = nullptr;
    inputHook_ = closeHook_ = postHook_ = -1;
}

Picture Display::ReadScreen() {
    if (!CanDraw()) return Picture();
    return renderer_->ReadScreen();
}

}  // namespace App
