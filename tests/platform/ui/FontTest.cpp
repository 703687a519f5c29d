#include <gtest/gtest.h>

#include "platform/ui/Font.h"

using namespace Engine;

namespace {

TEST(FontTest, WidthGrowsWithLengthAndScalesWithSize) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFamilyName(), "DejaVu Sans");
    const float short12 = font->MeasureWidth("Portail", 12);
    const float long12 = font->MeasureWidth("Portail coulissant", 12);
    EXPECT_GT(short12, 0.0f);
    EXPECT_GT(long12, short12);
    EXPECT_NEAR(font->MeasureWidth("Portail", 24), 2 * short12, 1e-3f);
    EXPECT_GT(font->GetLineHeight(24), font->GetLineHeight(12));
    EXPECT_EQ(font->MeasureWidth("", 30), 0.0f);
    // Narrow and wide letters differ: this is the font's own advances, not a fixed width.
    EXPECT_LT(font->MeasureWidth("iiii", 20), font->MeasureWidth("WWWW", 20));
}

TEST(FontTest, KerningPullsPairsTogether) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    const float apart = font->MeasureWidth("A", 40) + font->MeasureWidth("V", 40);
    EXPECT_LT(font->MeasureWidth("AV", 40), apart);
}

TEST(FontTest, WrappingBreaksAtSpacesAndNewLines) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    const float word = font->MeasureWidth("Couleur", 20);
    const auto lines = font->WrapLines("Couleur Couleur Couleur\nRAL", 20, word * 2.2f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Couleur Couleur");
    EXPECT_EQ(lines[1], "Couleur");
    EXPECT_EQ(lines[2], "RAL");
    EXPECT_EQ(font->WrapLines("unbreakable", 20, 1.0f).size(), 1u);
    EXPECT_EQ(font->WrapLines("a b\nc", 20, -1.0f).size(), 2u);
}

TEST(FontTest, MissingFileGivesNone) {
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

}  // namespace
