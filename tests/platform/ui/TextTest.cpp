#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Text.h"

using namespace Engine;

namespace {

TEST(TextTest, PreferredSizeGrowsWithLengthAndFontSize) {
    UiScene scene;
    auto* text = UiScene::Box("Caption", scene.canvas, {0, 0, 300, 100})->AddComponent<Text>();
    const struct {
        const char* caption;
        float size;
    } steps[] = {{"RAL", 20}, {"RAL 7016", 20}, {"RAL 7016 Gris anthracite", 20}, {"RAL 7016 Gris anthracite", 32}};
    float previousWidth = 0.0f;
    for (const auto& step : steps) {
        text->text = step.caption;
        text->fontSize = step.size;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        const float width = text->GetPreferredWidth();
        EXPECT_GT(width, previousWidth) << step.caption << " at " << step.size;
        previousWidth = width;
    }
}

TEST(TextTest, WrappingAtTheRectangleWidthAddsLines) {
    UiScene scene;
    auto* text = UiScene::Box("Caption", scene.canvas, {0, 0, 300, 100})->AddComponent<Text>();
    text->fontSize = 24;
    text->text = "Portail coulissant aluminium avec motorisation";
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    const float oneLine = text->GetPreferredHeight();
    EXPECT_EQ(text->GetLayout().lines.size(), 1u);
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    const TextLayout wrapped = text->GetLayout();
    EXPECT_GT(wrapped.lines.size(), 1u);
    for (float width : wrapped.lineWidths) EXPECT_LE(width, 300.0f);
    EXPECT_NEAR(text->GetPreferredHeight(), oneLine * static_cast<float>(wrapped.lines.size()), 1e-3f);
    EXPECT_GT(text->GetPreferredWidth(), 300.0f) << "the preferred width is the unwrapped one";
}

}  // namespace
