#include "platform/render/gl/Framebuffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace Engine {

Framebuffer::~Framebuffer() { Release(); }

int Framebuffer::MaxSamples() {
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    return samples > 1 ? samples : 1;
}

void Framebuffer::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (multisampled_) glDeleteFramebuffers(1, &multisampled_);
    if (multisampledColor_) glDeleteRenderbuffers(1, &multisampledColor_);
    if (multisampledDepth_) glDeleteRenderbuffers(1, &multisampledDepth_);
    framebuffer_ = texture_ = depthBuffer_ = multisampled_ = multisampledColor_ = multisampledDepth_ = 0;
    width_ = height_ = 0;
    samples_ = 1;
}

namespace {

bool Complete(int width, int height, const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s %dx%d incomplete (0x%04x)", what, width, height, status);
    Log::Error(buffer);
    return false;
}

}  // namespace

bool Framebuffer::EnsureSize(int width, int height, int samples) {
    if (width <= 0 || height <= 0) return false;
    if (kind_ != Kind::Color || samples < 1) samples = 1;
    if (samples > 1) samples = std::min(samples, MaxSamples());
    if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return true;
    Release();
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (kind_ == Kind::Color) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        // With samples the depth lives with the multisampled buffers only. Depth without stencil
        // (nothing draws with a stencil): a software rasteriser tests each sample more cheaply.
        if (samples == 1) {
            glGenRenderbuffers(1, &depthBuffer_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (kind_ == Kind::ShadowDepth) {
            // Linear filtering with comparison gives each tap a 2x2 weighted test.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        } else {
            // Plain depth values filter only by nearest texel on OpenGL ES.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (!Complete(width, height, "Framebuffer")) {
        Release();
        return false;
    }
    if (samples > 1) {
        glGenFramebuffers(1, &multisampled_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
        glGenRenderbuffers(1, &multisampledColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampledColor_);
        glGenRenderbuffers(1, &multisampledDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampledDepth_);
        if (!Complete(width, height, "Multisampled framebuffer")) {
            // Drawing without samples still works: drop to a plain target of the same size.
            Release();
            return EnsureSize(width, height, 1);
        }
        samples_ = samples;
    }
    return true;
}

void Framebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void Framebuffer::BindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, GetDrawId()); }

namespace {

void Blit(GLuint from, GLuint to, int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

}  // namespace

void Framebuffer::Resolve() {
    if (multisampled_ && width_ > 0) Blit(multisampled_, framebuffer_, width_, height_);
}

void Framebuffer::CopyInto(GLuint target) {
    if (framebuffer_ && target != framebuffer_ && width_ > 0) Blit(framebuffer_, target, width_, height_);
}

std::vector<std::uint8_t> ReadPixelsTopDown(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int r = 0; r < height; ++r)
        std::memcpy(topDown.data() + static_cast<size_t>(r) * row, bottomUp.data() + static_cast<size_t>(height - 1 - r) * row, row);
    return topDown;
}

}  // namespace Engine
