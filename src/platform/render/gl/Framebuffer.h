#pragma once
// Framebuffer objects: a colour target (RGBA8 texture with a depth-stencil buffer) for offscreen
// cameras and headless screens, and a depth-only target sampled with comparison for shadow maps.
#include <cstdint>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace Engine {

class Framebuffer {
public:
    enum class Kind { Color = 0, ShadowDepth = 1 };

    explicit Framebuffer(Kind kind) : kind_(kind) {}
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)creates the attachments when the size differs; false when the framebuffer is incomplete.
    bool EnsureSize(int width, int height);
    void Bind() const;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    GLuint GetId() const { return framebuffer_; }
    // The colour texture, or the depth texture of a shadow map.
    GLuint GetTexture() const { return texture_; }

private:
    void Release();

    Kind kind_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depthBuffer_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Reads an area of the bound read framebuffer as RGBA8, rows top first (the order of image files).
std::vector<std::uint8_t> ReadPixelsTopDown(int x, int y, int width, int height);

}  // namespace Engine
