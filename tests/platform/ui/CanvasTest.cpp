#include <gtest/gtest.h>

#include <cmath>

#include "UiScene.h"
#include "platform/math/Quaternion.h"

using namespace Engine;

namespace {

TEST(CanvasScalerTest, ScaleFactorForScreenAndMatchMode) {
    const struct {
        ScaleMode mode;
        ScreenMatchMode match;
        float matchValue;
        Vector2 screen;
        float expected;
    } cases[] = {
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {1920, 1080}, 1.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2560, 1600}, 2560.0f / 1920.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {2560, 1600}, 1600.0f / 1080.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {3840, 1080}, std::sqrt(2.0f)},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {2560, 1600}, 2560.0f / 1920.0f},
        {ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, {2560, 1600}, 1600.0f / 1080.0f},
        {ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2560, 1600}, 1.5f},
    };
    for (const auto& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchValue;
        scaler.scaleFactor = 1.5f;
        EXPECT_NEAR(scaler.GetScaleFactor(c.screen), c.expected, 1e-5f) << c.screen.ToString() << " match " << c.matchValue;
    }
}

TEST(CanvasTest, RectanglesResolveThroughTheScaledCanvas) {
    // A 2560 x 1600 tablet against the 1920 x 1080 reference, matched by width: 4/3 pixels per unit.
    UiScene scene({2560, 1600});
    auto* canvasRect = scene.canvas->GetComponent<RectTransform>();
    EXPECT_EQ(canvasRect->GetRect().size(), Vector2(1920, 1200));
    EXPECT_EQ(canvasRect->GetScreenRect(), Rect(0, 0, 2560, 1600));

    // A bar along the top, 100 units high, inset 10 units left and right.
    SceneObject* bar = CreateObject("Bar", scene.canvas);
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {-20, 100};
    const Rect barOnScreen = barRect->GetScreenRect();
    EXPECT_NEAR(barOnScreen.x, 10 * 4.0f / 3, 1e-3f);
    EXPECT_NEAR(barOnScreen.yMax(), 1600, 1e-3f);
    EXPECT_NEAR(barOnScreen.width, 1900 * 4.0f / 3, 1e-3f);
    EXPECT_NEAR(barOnScreen.height, 100 * 4.0f / 3, 1e-3f);

    // A 60 x 60 button centred in the bar's right end, turned a quarter and scaled by 2.
    SceneObject* knob = CreateObject("Knob", bar);
    auto* knobRect = knob->AddComponent<RectTransform>();
    knobRect->anchorMin = knobRect->anchorMax = {1, 0.5f};
    knobRect->anchoredPosition = {-50, 0};
    knobRect->sizeDelta = {60, 30};
    knob->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    knob->SetLocalScale({2, 2, 1});
    const Rect knobOnScreen = knobRect->GetScreenRect();
    const float unit = 4.0f / 3;
    const Vector2 centre((10 + 1900 - 50) * unit, 1600 - 50 * unit);
    EXPECT_NEAR(knobOnScreen.center().x, centre.x, 1e-2f);
    EXPECT_NEAR(knobOnScreen.center().y, centre.y, 1e-2f);
    EXPECT_NEAR(knobOnScreen.width, 60 * unit, 1e-2f) << "turned: 30 wide scaled by 2";
    EXPECT_NEAR(knobOnScreen.height, 120 * unit, 1e-2f);
    EXPECT_TRUE(knobRect->ContainsScreenPoint(centre + Vector2(0, 55 * unit)));
    EXPECT_FALSE(knobRect->ContainsScreenPoint(centre + Vector2(55 * unit, 0)));

    // The same layout on the reference screen is one unit per pixel.
    Input::State().Feed(InputEvent::ScreenSize(1920, 1080, 160));
    EXPECT_EQ(barRect->GetScreenRect(), Rect(10, 980, 1900, 100));
}

}  // namespace
