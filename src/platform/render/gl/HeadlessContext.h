#pragma once
// Surfaceless EGL context (Mesa's surfaceless platform): no display, no window, drawing only into
// framebuffer objects. Desktop OpenGL 3.3 core first, OpenGL ES 3.0 as the fallback.
#include <memory>

#include "platform/render/GraphicsContext.h"

namespace Engine {

class HeadlessContext final : public GraphicsContext {
public:
    static std::unique_ptr<HeadlessContext> Create(const HeadlessContextSettings& settings);
    ~HeadlessContext() override;

    bool MakeCurrent() override;
    bool HasWindowSurface() const override { return false; }
    int GetScreenWidth() const override { return width_; }
    int GetScreenHeight() const override { return height_; }

private:
    HeadlessContext() = default;

    // EGLDisplay and EGLContext, kept opaque so that this header needs no EGL header.
    void* display_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
