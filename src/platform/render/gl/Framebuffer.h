#pragma once
// Framebuffer objects: a colour target (RGBA8 texture with a depth-stencil buffer) for offscreen
// cameras and headless screens, and a depth-only target sampled with comparison for shadow maps.
// A colour target asked for several samples draws into multisampled buffers of its own and is
// resolved into its texture (or into another framebuffer, such as a window's) before anyone reads
// it, so that pictures of thin bars have smooth edges.
#include <cstdint>
#include <vector>

#include "platform/render/gl/Gl.h"

namespace Engine {

class Framebuffer {
public:
    // Depth: a depth-only target read as plain values (heights of the contact map).
    enum class Kind { Color = 0, ShadowDepth = 1, Depth = 2 };

    explicit Framebuffer(Kind kind) : kind_(kind) {}
    // The largest number of samples the driver offers for colour targets (1: none).
    static int MaxSamples();
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)creates the attachments when the size or the samples differ; false when the framebuffer
    // is incomplete. Samples are clamped to what the driver offers; 1 (or less) draws directly
    // into the texture. Shadow maps ignore samples.
    bool EnsureSize(int width, int height, int samples = 1);
    // Binds the resolved buffer (the one that reads give and the texture shows).
    void Bind() const;
    // Binds the buffer to draw into: the multisampled one when there is one.
    void BindForDrawing() const;
    GLuint GetDrawId() const { return multisampled_ ? multisampled_ : framebuffer_; }
    // Copies the multisampled drawing into the texture (nothing to do without samples).
    void Resolve();
    // Copies the resolved picture into framebuffer `target` of the same size (a window's, whose
    // format may differ: OpenGL ES converts formats only from single-sampled buffers).
    void CopyInto(GLuint target);
    int GetSamples() const { return samples_; }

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
    GLuint multisampled_ = 0;
    GLuint multisampledColor_ = 0;
    GLuint multisampledDepth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int samples_ = 1;
};

// Reads an area of the bound read framebuffer as RGBA8, rows top first (the order of image files).
std::vector<std::uint8_t> ReadPixelsTopDown(int x, int y, int width, int height);

}  // namespace Engine
