#include "platform/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/GpuCache.h"
#include "platform/render/gl/ShaderProgram.h"

namespace Engine {

namespace {

const char* const kBatchVertex = R"GLSL(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;

uniform vec2 uScreenSize;

out vec2 vUV;
out vec4 vColor;

void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

const char* const kBatchFragment = R"GLSL(
in vec2 vUV;
in vec4 vColor;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
)GLSL";

struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

// Quads per draw call at most: their vertices stay addressable with 16-bit indices.
constexpr int kMaxQuads = 4096;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

// The whole pixels a rectangle covers, by rounding its edges.
PixelRect ToPixels(const Rect& rect) {
    const Rect r = rect.Ordered();
    PixelRect p;
    p.x = static_cast<int>(std::lround(r.xMin()));
    p.y = static_cast<int>(std::lround(r.yMin()));
    p.width = std::max(0, static_cast<int>(std::lround(r.xMax())) - p.x);
    p.height = std::max(0, static_cast<int>(std::lround(r.yMax())) - p.y);
    return p;
}

}  // namespace

struct SpriteBatch::Impl {
    std::unique_ptr<ShaderProgram> program;
    GLint screenSizeLocation = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GpuCache cache;

    int screenWidth = 1;
    int screenHeight = 1;
    std::vector<Vertex> vertices;
    // The texture of the queued quads, held until they are drawn.
    std::shared_ptr<Texture2D> texture;
    bool clipped = false;
    PixelRect clip;
};

SpriteBatch::SpriteBatch(GraphicsApi api) : impl_(std::make_unique<Impl>()) {
    std::string error;
    impl_->program = ShaderProgram::Build(api, kBatchVertex, kBatchFragment, {}, &error);
    if (!impl_->program) {
        Log::Error("SpriteBatch: the interface program does not build: " + error);
        return;
    }
    impl_->screenSizeLocation = impl_->program->Location("uScreenSize");
    impl_->program->SetSamplerUnit("uTexture", 0);

    std::vector<std::uint16_t> indices;
    indices.reserve(static_cast<size_t>(kMaxQuads) * 6);
    for (int quad = 0; quad < kMaxQuads; ++quad) {
        const auto first = static_cast<std::uint16_t>(quad * 4);
        // Corners bottom-left, top-left, top-right, bottom-right: two triangles.
        for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(first + corner));
    }
    glGenVertexArrays(1, &impl_->vertexArray);
    glGenBuffers(1, &impl_->vertexBuffer);
    glGenBuffers(1, &impl_->indexBuffer);
    glBindVertexArray(impl_->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    Gl::CheckErrors("SpriteBatch setup");
}

SpriteBatch::~SpriteBatch() {
    if (impl_->vertexArray) glDeleteVertexArrays(1, &impl_->vertexArray);
    if (impl_->vertexBuffer) glDeleteBuffers(1, &impl_->vertexBuffer);
    if (impl_->indexBuffer) glDeleteBuffers(1, &impl_->indexBuffer);
}

bool SpriteBatch::IsReady() const { return impl_->program != nullptr; }

void SpriteBatch::Begin(int screenWidth, int screenHeight) {
    stats_ = SpriteBatchStats();
    impl_->screenWidth = std::max(screenWidth, 1);
    impl_->screenHeight = std::max(screenHeight, 1);
    impl_->vertices.clear();
    impl_->texture.reset();
    impl_->clipped = false;
    impl_->cache.Sweep();
}

void SpriteBatch::End() {
    Flush();
    impl_->texture.reset();
    if (!IsReady()) return;
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

void SpriteBatch::SetClipRect(const Rect& rect) {
    const PixelRect pixels = ToPixels(rect);
    if (impl_->clipped && impl_->clip == pixels) return;
    Flush();
    impl_->clipped = true;
    impl_->clip = pixels;
}

void SpriteBatch::ClearClipRect() {
    if (!impl_->clipped) return;
    Flush();
    impl_->clipped = false;
}

void SpriteBatch::DrawQuad(const std::shared_ptr<Texture2D>& texture, const Vector2 corners[4], const Rect& uv,
                           const Color& color) {
    if (!IsReady() || color.a <= 0.0f) return;
    if (impl_->clipped && (impl_->clip.width == 0 || impl_->clip.height == 0)) return;
    if (!impl_->vertices.empty() && texture != impl_->texture) Flush();
    if (impl_->vertices.size() >= static_cast<size_t>(kMaxQuads) * 4) Flush();
    impl_->texture = texture;
    const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    for (int i = 0; i < 4; ++i) impl_->vertices.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, r, g, b, a});
    ++stats_.quads;
}

void SpriteBatch::Draw(const std::shared_ptr<Texture2D>& texture, const Rect& screen, const Rect& uv, const Color& color) {
    const Vector2 corners[4] = {{screen.xMin(), screen.yMin()},
                                {screen.xMin(), screen.yMax()},
                                {screen.xMax(), screen.yMax()},
                                {screen.xMax(), screen.yMin()}};
    DrawQuad(texture, corners, uv, color);
}

void SpriteBatch::DrawRect(const Rect& screen, const Color& color) { Draw(nullptr, screen, Rect(0, 0, 1, 1), color); }

void SpriteBatch::Flush() {
    Impl& impl = *impl_;
    if (impl.vertices.empty() || !IsReady()) {
        impl.vertices.clear();
        return;
    }
    impl.program->Use();
    if (impl.screenSizeLocation >= 0)
        glUniform2f(impl.screenSizeLocation, static_cast<float>(impl.screenWidth), static_cast<float>(impl.screenHeight));
    glActiveTexture(GL_TEXTURE0);
    const GLuint textureId = impl.cache.GetTexture(impl.texture);
    glBindTexture(GL_TEXTURE_2D, textureId);

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (impl.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(impl.clip.x, impl.clip.y, impl.clip.width, impl.clip.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    glBindVertexArray(impl.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, impl.vertexBuffer);
    // A fresh store each time, so the driver never waits for the previous draw to finish reading.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(impl.vertices.size() * sizeof(Vertex)), impl.vertices.data(),
                 GL_STREAM_DRAW);
    const auto quads = static_cast<GLsizei>(impl.vertices.size() / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    impl.vertices.clear();
}

}  // namespace Engine
