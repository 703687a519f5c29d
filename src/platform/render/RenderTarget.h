#pragma once
// An offscreen picture a camera can draw into instead of the screen (its target texture). The
// renderer keeps the GPU framebuffer; Renderer::ReadTarget reads the picture back.
#include <cstdint>
#include <string>

namespace Engine {

class RenderTarget {
public:
    std::string name;

    RenderTarget(int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // Sizes below 1 count as 1.
    void SetSize(int width, int height);
    std::uint64_t GetId() const { return id_; }

private:
    int width_;
    int height_;
    std::uint64_t id_;
};

}  // namespace Engine
