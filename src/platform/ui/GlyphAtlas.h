#pragma once
// Letters as pictures for drawing texts: each glyph of a font file at a pixel size is rasterised
// once (FreeType, antialiased) into a page texture, white with the coverage in alpha, and kept
// there. Pages are square textures filled shelf by shelf; a new page opens when one is full, so
// glyphs already handed out never move.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Rect.h"

namespace Engine {

class Texture2D;

struct GlyphInfo {
    // The page holding the picture; none for glyphs without pixels (spaces).
    std::shared_ptr<Texture2D> page;
    // Where the picture is on its page, in texture coordinates (v up).
    Rect uv;
    // The picture's size in pixels.
    int width = 0;
    int height = 0;
    // From the pen position on the baseline to the picture's left edge, and up to its top edge.
    int left = 0;
    int top = 0;
    // Pen movement to the next glyph in pixels (unhinted, as texts are measured).
    float advance = 0.0f;
    // The font's glyph index, for kerning.
    std::uint32_t index = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    // Glyphs above this size are not kept (a page must hold several of them).
    static constexpr float kMaxPixelSize = 256.0f;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point in the font file at `fontPath`, at `pixelSize` (1/64 pixel
    // steps). None when the font cannot be read or the size is out of range; missing characters
    // give the font's replacement glyph, and a glyph the font cannot render comes without picture
    // or advance. Either is logged once per code point and font for the atlas's lifetime.
    const GlyphInfo* GetGlyph(const std::string& fontPath, float pixelSize, char32_t codePoint);
    // Extra pen movement between two glyphs of the font, in pixels.
    float GetKerning(const std::string& fontPath, float pixelSize, std::uint32_t leftIndex, std::uint32_t rightIndex);

    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    const std::shared_ptr<Texture2D>& GetPage(int index) const { return pages_[static_cast<size_t>(index)].texture; }
    std::size_t GetGlyphCount() const;
    // Forgets every glyph and page (the faces stay open).
    void Clear();

private:
    struct Face;
    struct Page {
        std::shared_ptr<Texture2D> texture;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };

    Face* FindFace(const std::string& fontPath);
    // Reserves a w x h area on some page; false when the glyph cannot fit on any page.
    bool Allocate(int width, int height, int& pageIndex, int& x, int& y);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<Page> pages_;
};

}  // namespace Engine
