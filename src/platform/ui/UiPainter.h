#pragma once
// Draws the interface over the 3D picture: every active root canvas, canvases by sorting order
// (then by the place of their root object), inside a canvas parents before children and earlier
// siblings before later ones (the order the interface ray cast uses). Images show their sprite
// or their plain colour as Image::GetQuads lays them out (a sliced image in up to nine quads);
// texts are drawn line by line as laid out by Text::GetLayout, with glyphs from the painter's
// atlas. An element under RectMasks is clipped to the screen rectangle all of them share.
//
// It draws in a renderer's overlay slot:
//   renderer.SetOverlay([&painter](int width, int height) { painter.Paint(width, height); });
// (clear the slot before the painter goes).
#include <memory>

#include "platform/render/SpriteBatch.h"

namespace Engine {

class GlyphAtlas;
class GraphicsContext;

class UiPainter {
public:
    // Made with the context current; the context must outlive the painter.
    explicit UiPainter(GraphicsContext& context);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool IsReady() const;

    // Draws every canvas over the bound framebuffer of this size.
    void Paint(int screenWidth, int screenHeight);

    // Quads and draw calls of the last Paint.
    const SpriteBatchStats& GetLastStats() const { return stats_; }
    GlyphAtlas& GetGlyphAtlas() { return *atlas_; }

    // Glyph pages beyond this count are all dropped before the next picture.
    static constexpr int kMaxGlyphPages = 8;

private:
    GraphicsContext& context_;
    std::unique_ptr<SpriteBatch> batch_;
    std::unique_ptr<GlyphAtlas> atlas_;
    SpriteBatchStats stats_;
};

}  // namespace Engine
