// Rasterised glyphs: their metrics agree with the measuring font, they are kept per size, their
// pictures sit on pages without overlapping, and full pages give way to new ones.
#include "platform/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Font.h"
#include "support/GlRequirement.h"

namespace {

using namespace Engine;

class GlyphAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        font_ = Font::Default();
        if (!font_) SKIP_OR_FAIL_WITHOUT_FONT(std::string("DejaVu Sans is not installed at ") + Font::DefaultPath());
    }
    const std::string& Path() const { return font_->GetPath(); }

    // Highest coverage inside the glyph's rectangle on its page.
    static int MaxCoverage(const GlyphInfo& glyph) {
        const Texture2D& page = *glyph.page;
        const int x0 = static_cast<int>(glyph.uv.x * static_cast<float>(page.GetWidth()) + 0.5f);
        const int y0 = static_cast<int>(glyph.uv.y * static_cast<float>(page.GetHeight()) + 0.5f);
        int best = 0;
        for (int y = y0; y < y0 + glyph.height; ++y)
            for (int x = x0; x < x0 + glyph.width; ++x)
                best = std::max(best, static_cast<int>(page.GetPixelData()[(static_cast<size_t>(y) * page.GetWidth() + x) * 4 + 3]));
        return best;
    }

    std::shared_ptr<Font> font_;
    GlyphAtlas atlas_;
};

TEST_F(GlyphAtlasTest, GlyphsHavePicturesAndTheAdvancesTextsAreMeasuredWith) {
    const GlyphInfo* a = atlas_.GetGlyph(Path(), 32.0f, U'A');
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->page, nullptr);
    EXPECT_GT(a->width, 10);
    EXPECT_GT(a->height, 15);
    EXPECT_LE(a->height, 32);
    EXPECT_GT(a->top, 15);  // an upper-case letter stands on the baseline
    EXPECT_NEAR(a->advance, font_->MeasureWidth("A", 32.0f), 0.01f);
    EXPECT_EQ(MaxCoverage(*a), 255);

    const GlyphInfo* g = atlas_.GetGlyph(Path(), 32.0f, U'g');
    ASSERT_NE(g, nullptr);
    EXPECT_LT(g->top - g->height, 0);  // the descender goes below the baseline

    const GlyphInfo* space = atlas_.GetGlyph(Path(), 32.0f, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->page, nullptr);
    EXPECT_NEAR(space->advance, font_->MeasureWidth(" ", 32.0f), 0.01f);

    const GlyphInfo* accented = atlas_.GetGlyph(Path(), 32.0f, U'é');
    ASSERT_NE(accented, nullptr);
    EXPECT_GT(accented->top, atlas_.GetGlyph(Path(), 32.0f, U'e')->top);
}

TEST_F(GlyphAtlasTest, EachSizeIsRasterisedOnceAndKept) {
    const GlyphInfo* first = atlas_.GetGlyph(Path(), 20.0f, U'Q');
    const std::size_t count = atlas_.GetGlyphCount();
    EXPECT_EQ(atlas_.GetGlyph(Path(), 20.0f, U'Q'), first);
    EXPECT_EQ(atlas_.GetGlyphCount(), count);
    const GlyphInfo* larger = atlas_.GetGlyph(Path(), 40.0f, U'Q');
    ASSERT_NE(larger, nullptr);
    EXPECT_NE(larger, first);
    EXPECT_EQ(atlas_.GetGlyphCount(), count + 1);
    EXPECT_NEAR(larger->advance, 2.0f * first->advance, 0.05f);
    EXPECT_GT(larger->height, first->height);
    // Fractional sizes are their own sizes.
    const GlyphInfo* between = atlas_.GetGlyph(Path(), 20.5f, U'Q');
    ASSERT_NE(between, nullptr);
    EXPECT_NEAR(between->advance, font_->MeasureWidth("Q", 20.5f), 0.01f);
}

TEST_F(GlyphAtlasTest, PicturesOnAPageDoNotOverlap) {
    std::vector<const GlyphInfo*> glyphs;
    for (char32_t c = U'!'; c <= U'~'; ++c) glyphs.push_back(atlas_.GetGlyph(Path(), 48.0f, c));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        ASSERT_NE(glyphs[i], nullptr);
        if (!glyphs[i]->page) continue;
        for (size_t j = i + 1; j < glyphs.size(); ++j) {
            if (glyphs[j]->page != glyphs[i]->page) continue;
            EXPECT_FALSE(glyphs[i]->uv.Overlaps(glyphs[j]->uv)) << "glyphs " << i << " and " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, FullPagesGiveWayToNewOnesAndKeepTheirGlyphs) {
    const GlyphInfo* first = atlas_.GetGlyph(Path(), 200.0f, U'W');
    ASSERT_NE(first, nullptr);
    const Rect firstUv = first->uv;
    const auto firstPage = first->page;
    // Printable ASCII at this size is more than one page holds.
    for (char32_t c = U'!'; c <= U'~' && atlas_.GetPageCount() < 2; ++c) atlas_.GetGlyph(Path(), 200.0f, c);
    ASSERT_EQ(atlas_.GetPageCount(), 2);
    EXPECT_EQ(first->page, firstPage);
    EXPECT_EQ(first->uv, firstUv);
    EXPECT_EQ(MaxCoverage(*first), 255);
    EXPECT_EQ(atlas_.GetPage(0), firstPage);

    atlas_.Clear();
    EXPECT_EQ(atlas_.GetPageCount(), 0);
    EXPECT_EQ(atlas_.GetGlyphCount(), 0u);
    EXPECT_NE(atlas_.GetGlyph(Path(), 200.0f, U'W'), nullptr);
}

TEST_F(GlyphAtlasTest, KerningMatchesTheMeasuredWidthOfPairs) {
    const float size = 36.0f;
    const GlyphInfo* a = atlas_.GetGlyph(Path(), size, U'A');
    const GlyphInfo* v = atlas_.GetGlyph(Path(), size, U'V');
    ASSERT_TRUE(a && v);
    const float measured = font_->MeasureWidth("AV", size) - font_->MeasureWidth("A", size) - font_->MeasureWidth("V", size);
    EXPECT_NEAR(atlas_.GetKerning(Path(), size, a->index, v->index), measured, 0.01f);
    EXPECT_EQ(atlas_.GetKerning(Path(), size, 0, v->index), 0.0f);
}

TEST_F(GlyphAtlasTest, AMissingCharacterGivesTheReplacementGlyphReportedOncePerAtlas) {
    Log::Capture capture;
    const char32_t missing = U'\u4E00';  // no CJK in the interface font
    const GlyphInfo* glyph = atlas_.GetGlyph(Path(), 20.0f, missing);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->index, 0u);
    EXPECT_NE(glyph->page, nullptr) << "the replacement box has a picture";
    EXPECT_NEAR(glyph->advance, font_->MeasureWidth("\xE4\xB8\x80", 20.0f), 0.01f);
    // Other sizes and glyphs made again after Clear are not reported again; letters the font has never are.
    EXPECT_NE(atlas_.GetGlyph(Path(), 30.0f, missing), nullptr);
    atlas_.Clear();
    EXPECT_NE(atlas_.GetGlyph(Path(), 20.0f, missing), nullptr);
    EXPECT_NE(atlas_.GetGlyph(Path(), 20.0f, U'A'), nullptr);
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "no glyph for U+4E00"), 1);
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "GlyphAtlas"), 1);
    // Another atlas reports for itself.
    GlyphAtlas other;
    EXPECT_NE(other.GetGlyph(Path(), 20.0f, missing), nullptr);
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "no glyph for U+4E00"), 2);
}

TEST_F(GlyphAtlasTest, UnreadableFontsAndSizesOutOfRangeGiveNoGlyph) {
    Log::Capture capture;
    EXPECT_EQ(atlas_.GetGlyph("/nonexistent/font.ttf", 20.0f, U'A'), nullptr);
    EXPECT_EQ(atlas_.GetGlyph("/nonexistent/font.ttf", 24.0f, U'B'), nullptr);
    EXPECT_EQ(capture.CountContaining(Log::Level::Error, "/nonexistent/font.ttf"), 1);
    EXPECT_EQ(atlas_.GetGlyph(Path(), 0.0f, U'A'), nullptr);
    EXPECT_EQ(atlas_.GetGlyph(Path(), GlyphAtlas::kMaxPixelSize * 2, U'A'), nullptr);
}

}  // namespace
