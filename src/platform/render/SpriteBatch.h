#pragma once
// Flat, textured and tinted quads drawn over the screen: the interface's pictures and letters.
// Coordinates are screen pixels with the origin at the bottom-left corner (y up). Quads are
// alpha blended in the order they are given; consecutive quads that share a texture and a clip
// rectangle go to the GPU as one draw call.
//
//   batch.Begin(width, height);
//   batch.SetClipRect(Rect(0, 0, 200, 100));
//   batch.DrawRect(Rect(10, 10, 50, 20), Color::Red());
//   batch.End();
//
// Every call needs the batch's GL context current (the renderer's overlay callback is such a
// place).
#include <memory>

#include "platform/core/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/GraphicsContext.h"

namespace Engine {

class Texture2D;

struct SpriteBatchStats {
    int quads = 0;
    int drawCalls = 0;
};

class SpriteBatch {
public:
    explicit SpriteBatch(GraphicsApi api);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // False when the batch's program does not build on this context (nothing is drawn).
    bool IsReady() const;

    // Starts a picture over a framebuffer of this size (already bound, viewport set); no clip.
    void Begin(int screenWidth, int screenHeight);
    // Draws what is queued and leaves the GL state as the 3D renderer expects it.
    void End();

    // Pixels outside `rect` are left alone by the quads that follow; an empty rectangle hides them.
    void SetClipRect(const Rect& rect);
    void ClearClipRect();

    // A quad over the corners bottom-left, top-left, top-right, bottom-right, showing `uv` of the
    // texture (texture coordinates, v up), multiplied by `color`. No texture: plain colour.
    void DrawQuad(const std::shared_ptr<Texture2D>& texture, const Vector2 corners[4], const Rect& uv, const Color& color);
    void Draw(const std::shared_ptr<Texture2D>& texture, const Rect& screen, const Rect& uv, const Color& color);
    void DrawRect(const Rect& screen, const Color& color);

    // Counts since the last Begin.
    const SpriteBatchStats& GetStats() const { return stats_; }

private:
    struct Impl;
    void Flush();

    std::unique_ptr<Impl> impl_;
    SpriteBatchStats stats_;
};

}  // namespace Engine
