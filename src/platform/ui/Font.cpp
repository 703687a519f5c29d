#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

namespace Engine {

namespace {
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("Font - FreeType could not be initialised");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}
}  // namespace

// The face with its metrics kept in font units, so that one cache serves every pixel size.
struct Font::Face {
    FT_Face face = nullptr;
    float unitsPerEm = 1.0f;
    struct Glyph {
        FT_UInt index = 0;
        float advance = 0.0f;
    };
    mutable std::unordered_map<char32_t, Glyph> glyphs;

    ~Face() {
        if (face) FT_Done_Face(face);
    }

    const Glyph& GetGlyph(char32_t codePoint) const {
        auto found = glyphs.find(codePoint);
        if (found != glyphs.end()) return found->second;
        Glyph glyph;
        glyph.index = FT_Get_Char_Index(face, codePoint);
        if (FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
            glyph.advance = static_cast<float>(face->glyph->advance.x);
        return glyphs.emplace(codePoint, glyph).first->second;
    }

    float Kerning(FT_UInt left, FT_UInt right) const {
        if (!FT_HAS_KERNING(face) || left == 0 || right == 0) return 0.0f;
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &delta) != 0) return 0.0f;
        return static_cast<float>(delta.x);
    }
};

Font::Font(std::string path, std::unique_ptr<Face> face) : path_(std::move(path)), face_(std::move(face)) {}
Font::~Font() = default;

const char* Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::shared_ptr<Font> Font::Load(const std::string& path) {
    FT_Library library = Library();
    if (!library) return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(library, path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        Log::Error("Font - unable to read font file " + path);
        return nullptr;
    }
    face->unitsPerEm = face->face->units_per_EM > 0 ? static_cast<float>(face->face->units_per_EM) : 2048.0f;
    return std::shared_ptr<Font>(new Font(path, std::move(face)));
}

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font = Load(DefaultPath());
    return font;
}

std::string Font::GetFamilyName() const {
    return face_->face->family_name ? face_->face->family_name : "";
}

float Font::MeasureWidth(std::string_view text, float pixelSize) const {
    float units = 0.0f;
    FT_UInt previous = 0;
    for (char32_t c : Utf8::Decode(text)) {
        const Face::Glyph& glyph = face_->GetGlyph(c);
        units += face_->Kerning(previous, glyph.index) + glyph.advance;
        previous = glyph.index;
    }
    return units * pixelSize / face_->unitsPerEm;
}

float Font::GetLineHeight(float pixelSize) const {
    return static_cast<float>(face_->face->height) * pixelSize / face_->unitsPerEm;
}

float Font::GetAscent(float pixelSize) const {
    return static_cast<float>(face_->face->ascender) * pixelSize / face_->unitsPerEm;
}

float Font::GetDescent(float pixelSize) const {
    return -static_cast<float>(face_->face->descender) * pixelSize / face_->unitsPerEm;
}

std::vector<std::string> Font::WrapLines(std::string_view text, float pixelSize, float maxWidth) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (maxWidth < 0.0f) {
            lines.emplace_back(paragraph);
        } else {
            std::string line;
            std::size_t i = 0;
            bool any = false;
            while (i <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', i);
                if (space == std::string_view::npos) space = paragraph.size();
                const std::string_view word = paragraph.substr(i, space - i);
                const std::string candidate = line.empty() && !any ? std::string(word) : line + " " + std::string(word);
                if (any && MeasureWidth(candidate, pixelSize) > maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                any = true;
                i = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace Engine
