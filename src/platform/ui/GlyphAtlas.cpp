#include "platform/ui/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <unordered_set>

#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

namespace Engine {

namespace {

// Blank pixels kept around each glyph so that filtering never reads a neighbour.
constexpr int kPadding = 1;

std::string CodePointName(char32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("GlyphAtlas - FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

}  // namespace

struct GlyphAtlas::Face {
    std::string path;
    FT_Face face = nullptr;
    float unitsPerEm = 2048.0f;
    long activeSize = -1;  // 26.6 pixels
    // Key: size in 1/64 pixels (high bits) and code point.
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs;
    // Code points already reported as missing or broken: kept through Clear, so a text drawn every
    // frame, at several sizes or after the pages were dropped, is reported once.
    std::unordered_set<char32_t> reported;

    ~Face() {
        if (face) FT_Done_Face(face);
    }

    bool UseSize(long size64) {
        if (activeSize == size64) return true;
        if (FT_Set_Char_Size(face, 0, size64, 72, 72) != 0) return false;
        activeSize = size64;
        return true;
    }
};

GlyphAtlas::GlyphAtlas() = default;
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Face* GlyphAtlas::FindFace(const std::string& fontPath) {
    for (const auto& face : faces_)
        if (face->path == fontPath) return face->face ? face.get() : nullptr;
    auto entry = std::make_unique<Face>();
    entry->path = fontPath;
    FT_Library library = Library();
    if (!library || FT_New_Face(library, fontPath.c_str(), 0, &entry->face) != 0) {
        entry->face = nullptr;
        Log::Error("GlyphAtlas - unable to read font file " + fontPath);
    } else if (entry->face->units_per_EM > 0) {
        entry->unitsPerEm = static_cast<float>(entry->face->units_per_EM);
    }
    // A face that failed is remembered too, so the error is reported once.
    faces_.push_back(std::move(entry));
    return faces_.back()->face ? faces_.back().get() : nullptr;
}

bool GlyphAtlas::Allocate(int width, int height, int& pageIndex, int& x, int& y) {
    const int w = width + 2 * kPadding, h = height + 2 * kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    // Only the newest page takes glyphs: older ones are full enough.
    if (!pages_.empty()) {
        Page& page = pages_.back();
        if (page.shelfX + w > kPageSize) {  // next shelf
            page.shelfY += page.shelfHeight;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (page.shelfY + h <= kPageSize) {
            pageIndex = static_cast<int>(pages_.size()) - 1;
            x = page.shelfX + kPadding;
            y = page.shelfY + kPadding;
            page.shelfX += w;
            page.shelfHeight = std::max(page.shelfHeight, h);
            return true;
        }
    }
    Page page;
    page.texture = std::make_shared<Texture2D>(kPageSize, kPageSize, "Glyph page " + std::to_string(pages_.size()));
    page.texture->wrapMode = TextureWrapMode::Clamp;
    page.texture->filterMode = FilterMode::Bilinear;
    page.texture->Fill(Color(1, 1, 1, 0));
    page.texture->Apply();
    pages_.push_back(std::move(page));
    return Allocate(width, height, pageIndex, x, y);
}

const GlyphInfo* GlyphAtlas::GetGlyph(const std::string& fontPath, float pixelSize, char32_t codePoint) {
    if (!(pixelSize >= 1.0f / 64.0f) || pixelSize > kMaxPixelSize) return nullptr;
    Face* face = FindFace(fontPath);
    if (!face) return nullptr;
    const long size64 = std::lround(pixelSize * 64.0f);
    const std::uint64_t key = (static_cast<std::uint64_t>(size64) << 32) | static_cast<std::uint64_t>(codePoint);
    if (auto found = face->glyphs.find(key); found != face->glyphs.end()) return &found->second;

    GlyphInfo info;
    if (!face->UseSize(size64)) return nullptr;
    const auto reportOnce = [&](const std::string& text) {
        if (face->reported.insert(codePoint).second) Log::Warning("GlyphAtlas - " + text);
    };
    info.index = FT_Get_Char_Index(face->face, codePoint);
    // Light hinting sharpens horizontal strokes only, so the widths stay those texts are measured with.
    if (FT_Load_Glyph(face->face, info.index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
        // Kept without a picture or an advance: drawing skips it.
        reportOnce("the glyph for " + CodePointName(codePoint) + " in " + fontPath + " cannot be drawn");
        return &face->glyphs.emplace(key, info).first->second;
    }
    if (info.index == 0) reportOnce(fontPath + " has no glyph for " + CodePointName(codePoint) + "; its replacement glyph is drawn");
    const FT_GlyphSlot slot = face->face->glyph;
    info.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    info.width = static_cast<int>(bitmap.width);
    info.height = static_cast<int>(bitmap.rows);
    info.left = slot->bitmap_left;
    info.top = slot->bitmap_top;
    if (info.width > 0 && info.height > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        int pageIndex = 0, x = 0, y = 0;
        if (Allocate(info.width, info.height, pageIndex, x, y)) {
            Texture2D& texture = *pages_[static_cast<size_t>(pageIndex)].texture;
            for (int row = 0; row < info.height; ++row) {
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                // Bitmap rows run top down; texture rows bottom up.
                const int ty = y + info.height - 1 - row;
                for (int column = 0; column < info.width; ++column)
                    texture.SetPixel(x + column, ty, Color(1, 1, 1, static_cast<float>(source[column]) / 255.0f));
            }
            texture.Apply();
            info.page = pages_[static_cast<size_t>(pageIndex)].texture;
            const auto size = static_cast<float>(kPageSize);
            info.uv = Rect(static_cast<float>(x) / size, static_cast<float>(y) / size, static_cast<float>(info.width) / size,
                           static_cast<float>(info.height) / size);
        }
    }
    return &face->glyphs.emplace(key, info).first->second;
}

float GlyphAtlas::GetKerning(const std::string& fontPath, float pixelSize, std::uint32_t leftIndex, std::uint32_t rightIndex) {
    if (leftIndex == 0 || rightIndex == 0) return 0.0f;
    Face* face = FindFace(fontPath);
    if (!face || !FT_HAS_KERNING(face->face)) return 0.0f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face->face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &delta) != 0) return 0.0f;
    return static_cast<float>(delta.x) * pixelSize / face->unitsPerEm;
}

std::size_t GlyphAtlas::GetGlyphCount() const {
    std::size_t count = 0;
    for (const auto& face : faces_) count += face->glyphs.size();
    return count;
}

void GlyphAtlas::Clear() {
    for (const auto& face : faces_) face->glyphs.clear();
    pages_.clear();
}

}  // namespace Engine
