#pragma once
// An OpenGL context the renderer draws with: either headless (EGL without any display, drawing
// only into framebuffers) or the context of a Window. Either way the renderer sees a "screen" of
// GetScreenWidth() x GetScreenHeight() pixels: the window's drawable, or for headless contexts an
// offscreen framebuffer of the size given at creation.
#include <memory>
#include <string>

namespace Engine {

// Which flavour of OpenGL the context speaks; shaders are written once and get the version line
// of the flavour.
enum class GraphicsApi { DesktopCore = 0, Es3 = 1 };

struct HeadlessContextSettings {
    int screenWidth = 1280;
    int screenHeight = 720;
    // Skip the desktop 3.3 core request and ask for OpenGL ES 3.0 directly (it is also the fallback
    // when the desktop request fails).
    bool preferEs = false;
};

class GraphicsContext {
public:
    virtual ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // A surfaceless EGL context. Returns none (and logs why) when EGL or a suitable context is not
    // available.
    static std::unique_ptr<GraphicsContext> CreateHeadless(const HeadlessContextSettings& settings = {});

    virtual bool MakeCurrent() = 0;
    // True when the screen is the default framebuffer of a window (else an offscreen screen).
    virtual bool HasWindowSurface() const = 0;
    virtual int GetScreenWidth() const = 0;
    virtual int GetScreenHeight() const = 0;
    // Shows the finished frame (windows swap buffers; headless contexts do nothing).
    virtual void Present() {}

    GraphicsApi GetApi() const { return api_; }
    // GL_VERSION and GL_RENDERER of the context, read at creation.
    const std::string& GetVersionText() const { return versionText_; }
    const std::string& GetRendererText() const { return rendererText_; }

protected:
    GraphicsContext() = default;
    // Reads the version texts; call with the context current.
    void ReadContextTexts();

    GraphicsApi api_ = GraphicsApi::DesktopCore;

private:
    std::string versionText_;
    std::string rendererText_;
};

}  // namespace Engine
