// The interface drawn on a headless context: images and texts where their rectangles are, in
// hierarchy and canvas order, clipped by masks, through the canvas scale.
#include "platform/ui/UiPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UiScene.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/Gl.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "support/Pixels.h"
#include "support/gl/HeadlessGl.h"

namespace {

using namespace Engine;

constexpr int kWidth = 192;
constexpr int kHeight = 108;

// Background of every picture: a dark blue no element uses.
constexpr std::uint8_t kBackground[3] = {10, 20, 60};

using TestSupport::Pixel;

bool IsBackground(const Pixel& p) { return p.r == kBackground[0] && p.g == kBackground[1] && p.b == kBackground[2]; }

class UiPainterTest : public testing::Test {
protected:
    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        scene_ = std::make_unique<UiScene>(Vector2(kWidth, kHeight));
        // One interface unit per pixel.
        scene_->canvas->GetComponent<CanvasScaler>()->referenceResolution = {kWidth, kHeight};
        painter_ = std::make_unique<UiPainter>(*context_);
        ASSERT_TRUE(painter_->IsReady());
        ASSERT_TRUE(target_.EnsureSize(kWidth, kHeight));
    }
    void TearDown() override {
        painter_.reset();
        scene_.reset();
    }

    void Paint() {
        scene_->Step();
        target_.Bind();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(kBackground[0] / 255.0f, kBackground[1] / 255.0f, kBackground[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter_->Paint(kWidth, kHeight);
        pixels_ = ReadPixelsTopDown(0, 0, kWidth, kHeight);
    }
    // Screen coordinates, origin bottom-left.
    Pixel At(int x, int y) const { return TestSupport::PixelFromBottom(pixels_, kWidth, kHeight, x, y); }
    // Pixels that are not the background inside [x0, x1) x [y0, y1).
    int CountInk(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += IsBackground(At(x, y)) ? 0 : 1;
        return count;
    }
    int CountInk(const Rect& r) const {
        return CountInk(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.xMax()), static_cast<int>(r.yMax()));
    }

    static Image* AddImage(const std::string& name, SceneObject* parent, Rect area, const Color& color) {
        SceneObject* object = UiScene::Box(name, parent, area);
        auto* image = object->AddComponent<Image>();
        image->color = color;
        return image;
    }
    static Text* AddText(SceneObject* parent, Rect area, const std::string& content, TextAnchor alignment) {
        SceneObject* object = UiScene::Box("Text", parent, area);
        auto* text = object->AddComponent<Text>();
        text->text = content;
        text->fontSize = 24;
        text->color = Color::White();
        text->alignment = alignment;
        return text;
    }

    GraphicsContext* context_ = nullptr;
    std::unique_ptr<UiScene> scene_;
    std::unique_ptr<UiPainter> painter_;
    Framebuffer target_{Framebuffer::Kind::Color};
    std::vector<std::uint8_t> pixels_;
};

TEST_F(UiPainterTest, ImageFillsItsRectangleAndTextInksItsOwn) {
    AddImage("Red", scene_->canvas, Rect(10, 10, 50, 30), Color::Red());
    const Rect textArea(78, 50, 112, 40);
    AddText(scene_->canvas, textArea, "Quorvel", TextAnchor::MiddleCenter);
    Paint();

    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{59, 39}, std::pair{35, 25}}) {
        const Pixel p = At(x, y);
        EXPECT_EQ(p.r, 255) << x << "," << y;
        EXPECT_EQ(p.g, 0) << x << "," << y;
    }
    EXPECT_TRUE(IsBackground(At(9, 25)));
    EXPECT_TRUE(IsBackground(At(60, 25)));
    EXPECT_TRUE(IsBackground(At(35, 40)));

    const int ink = CountInk(textArea);
    EXPECT_GT(ink, 150) << "the letters leave marks";
    EXPECT_LT(ink, static_cast<int>(textArea.width * textArea.height) / 2) << "letters, not a filled box";
    // Nothing of the text outside its rectangle, nothing of either element elsewhere.
    EXPECT_EQ(CountInk(0, 0, kWidth, kHeight), ink + 50 * 30);
    EXPECT_GT(painter_->GetGlyphAtlas().GetGlyphCount(), 5u);
}

TEST_F(UiPainterTest, TextFollowsItsAlignment) {
    // Three texts in rows of the same width: left, centre and right aligned.
    AddText(scene_->canvas, Rect(0, 72, 192, 36), "Abc", TextAnchor::MiddleLeft);
    AddText(scene_->canvas, Rect(0, 36, 192, 36), "Abc", TextAnchor::MiddleCenter);
    AddText(scene_->canvas, Rect(0, 0, 192, 36), "Abc", TextAnchor::LowerRight);
    Paint();
    EXPECT_GT(CountInk(0, 72, 64, 108), 50);
    EXPECT_EQ(CountInk(64, 72, 192, 108), 0);
    EXPECT_GT(CountInk(64, 36, 128, 72), 50);
    EXPECT_EQ(CountInk(0, 36, 64, 72) + CountInk(128, 36, 192, 72), 0);
    EXPECT_GT(CountInk(128, 0, 192, 36), 50);
    EXPECT_EQ(CountInk(0, 0, 128, 36), 0);
    // Lower alignment: the letters sit in the lower part of their row.
    EXPECT_EQ(CountInk(128, 30, 192, 36), 0);
}

TEST_F(UiPainterTest, ACharacterTheFontLacksLeavesTheRestOfTheTextAndIsReportedOnce) {
    // U+4E00 and U+4E01 (CJK) are not in the interface font.
    const std::string missing = "\xE4\xB8\x80", otherMissing = "\xE4\xB8\x81";
    if (!Font::Default()) SKIP_OR_FAIL_WITHOUT_FONT(std::string("DejaVu Sans is not installed at ") + Font::DefaultPath());
    const Font& font = *Font::Default();
    Text* text = AddText(scene_->canvas, Rect(0, 60, 192, 36), "Ab" + missing + "cd", TextAnchor::MiddleLeft);
    // The same code point at another size, and a second one.
    AddText(scene_->canvas, Rect(0, 0, 192, 36), missing + otherMissing + "x", TextAnchor::MiddleLeft)->fontSize = 12;
    Log::Capture capture;
    Paint();

    // The letters after the missing one are drawn where they were measured to go.
    const int after = static_cast<int>(font.MeasureWidth("Ab" + missing, text->fontSize));
    const int end = static_cast<int>(std::ceil(font.MeasureWidth("Ab" + missing + "cd", text->fontSize)));
    EXPECT_GT(CountInk(after + 1, 60, end + 1, 96), 50) << "the letters after it";
    EXPECT_EQ(CountInk(end + 2, 60, kWidth, 96), 0) << "nothing beyond the measured width";
    EXPECT_GT(CountInk(0, 0, static_cast<int>(font.MeasureWidth(missing + otherMissing + "x", 12)) + 2, 36), 20);

    // Each frame draws the texts again, and dropped pages make the glyphs again: still reported once.
    Paint();
    painter_->GetGlyphAtlas().Clear();
    Paint();
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "no glyph for U+4E00"), 1);
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "no glyph for U+4E01"), 1);
    EXPECT_EQ(capture.CountContaining(Log::Level::Warning, "U+"), 2);
}

TEST_F(UiPainterTest, MasksClipTheirDescendants) {
    SceneObject* viewport = UiScene::Box("Viewport", scene_->canvas, Rect(20, 20, 60, 40));
    viewport->AddComponent<RectMask>();
    // Larger than the mask: only the mask's part shows.
    AddImage("Content", viewport, Rect(-20, -20, 100, 30), Color::Green());
    // Wholly outside the mask.
    AddImage("Scrolled away", viewport, Rect(80, 0, 40, 40), Color::Red());
    // A nested mask narrows the clip further.
    SceneObject* inner = UiScene::Box("Inner", viewport, Rect(40, 20, 40, 40));
    inner->AddComponent<RectMask>();
    AddImage("Inner content", inner, Rect(-10, -10, 80, 80), Color::Blue());
    Paint();

    EXPECT_EQ(At(20, 20).g, 255);
    EXPECT_EQ(At(79, 29).g, 255);
    EXPECT_TRUE(IsBackground(At(19, 25)));
    EXPECT_TRUE(IsBackground(At(20, 19)));
    EXPECT_TRUE(IsBackground(At(80, 25)));
    EXPECT_EQ(CountInk(100, 0, kWidth, kHeight), 0) << "the image outside its mask leaves no pixels";
    // The inner image: inside both masks only (x 60..80, y 40..60).
    EXPECT_EQ(At(60, 40).b, 255);
    EXPECT_EQ(At(79, 59).b, 255);
    EXPECT_TRUE(IsBackground(At(70, 60)));
    EXPECT_TRUE(IsBackground(At(59, 45)));
    EXPECT_EQ(CountInk(0, 0, kWidth, kHeight), 60 * 10 + 20 * 20);
}

TEST_F(UiPainterTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    AddImage("Back", scene_->canvas, Rect(0, 0, 40, 40), Color::Red());
    Image* front = AddImage("Front", scene_->canvas, Rect(20, 20, 40, 40), Color::Green());
    AddImage("Child of front", front->GetObject(), Rect(10, 10, 10, 10), Color::Blue());

    // A second root canvas made later but sorted below the first.
    SceneObject* lower = CreateObject("Lower canvas");
    lower->AddComponent<Canvas>()->sortingOrder = -1;
    AddImage("Under", lower, Rect(100, 0, 40, 40), Color::White());
    AddImage("Over", scene_->canvas, Rect(120, 0, 40, 40), Color::Red());
    Paint();

    EXPECT_EQ(At(25, 25).g, 255);  // front over back
    EXPECT_EQ(At(25, 25).r, 0);
    EXPECT_EQ(At(10, 10).r, 255);
    EXPECT_EQ(At(35, 35).b, 255);  // a child over its parent
    EXPECT_EQ(At(130, 10).r, 255);  // the canvas sorted higher is on top
    EXPECT_EQ(At(130, 10).g, 0);
    EXPECT_EQ(At(110, 10).g, 255);
}

TEST_F(UiPainterTest, HiddenElementsAreNotDrawn) {
    Image* inactive = AddImage("Inactive", scene_->canvas, Rect(0, 0, 20, 20), Color::Red());
    inactive->GetObject()->SetActive(false);
    Image* disabled = AddImage("Disabled", scene_->canvas, Rect(30, 0, 20, 20), Color::Red());
    disabled->SetEnabled(false);
    AddImage("Transparent", scene_->canvas, Rect(60, 0, 20, 20), Color::Clear());
    Image* faded = AddImage("Faded", scene_->canvas, Rect(90, 0, 20, 20), Color::Red());
    faded->SetFadeAlpha(0.0f);
    SceneObject* outside = CreateObject("No canvas");
    AddImage("Loose", outside, Rect(120, 0, 20, 20), Color::Red());
    Paint();
    EXPECT_EQ(CountInk(0, 0, kWidth, kHeight), 0);
    EXPECT_EQ(painter_->GetLastStats().quads, 0);
}

TEST_F(UiPainterTest, TintAndFadeBlendOverTheBackground) {
    Image* half = AddImage("Half", scene_->canvas, Rect(0, 0, 20, 20), Color::White());
    half->SetFadeAlpha(0.5f);
    Image* tinted = AddImage("Tinted", scene_->canvas, Rect(30, 0, 20, 20), Color::White());
    tinted->SetTint(Color(0, 1, 0, 1));
    Paint();
    const Pixel p = At(10, 10);
    EXPECT_NEAR(p.r, (255 + kBackground[0]) / 2, 2);
    EXPECT_NEAR(p.b, (255 + kBackground[2]) / 2, 2);
    EXPECT_EQ(At(40, 10).g, 255);
    EXPECT_EQ(At(40, 10).r, 0);
}

TEST_F(UiPainterTest, SpritesShowTheirTextureAndKeepTheirProportions) {
    // Left texel red, right texel blue.
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, Color::Red());
    texture->SetPixel(1, 0, Color::Blue());
    texture->Apply();
    Image* stretched = AddImage("Stretched", scene_->canvas, Rect(0, 0, 40, 40), Color::White());
    stretched->sprite = Sprite::Create(texture);
    Image* fitted = AddImage("Fitted", scene_->canvas, Rect(60, 0, 40, 40), Color::White());
    fitted->sprite = Sprite::Create(texture);
    fitted->preserveAspect = true;
    Paint();

    EXPECT_EQ(At(5, 35).r, 255);
    EXPECT_EQ(At(35, 35).b, 255);
    EXPECT_EQ(At(35, 35).r, 0);
    // 2:1 in a square, pivot at the bottom: the lower 20 rows.
    EXPECT_EQ(At(65, 5).r, 255);
    EXPECT_EQ(At(95, 15).b, 255);
    EXPECT_TRUE(IsBackground(At(80, 25)));
    EXPECT_EQ(CountInk(60, 0, 100, 40), 40 * 20);
}

TEST_F(UiPainterTest, SlicedImagesKeepTheirCornersAndStretchTheRest) {
    // Two pixels per unit: one-pixel corners of the sprite are 2 x 2 on the screen.
    scene_->canvas->GetComponent<CanvasScaler>()->referenceResolution = {kWidth / 2.0f, kHeight / 2.0f};
    // A texel of its own colour for each of the nine cells, bottom row first.
    const Pixel cells[3][3] = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                               {{255, 255, 0}, {255, 255, 255}, {0, 255, 255}},
                               {{255, 0, 255}, {255, 128, 0}, {128, 0, 255}}};
    auto texture = std::make_shared<Texture2D>(3, 3);
    texture->filterMode = FilterMode::Point;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Pixel& c = cells[row][column];
            texture->SetPixel(column, row, Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f));
        }
    texture->Apply();
    const auto sprite = Sprite::Create(texture, Rect(), Vector2(0.5f, 0.5f), 100.0f, Vector4(1, 1, 1, 1));
    // Screen pixels 10..90 both ways; the frame beside it at 100..180 across.
    Image* filled = AddImage("Filled", scene_->canvas, Rect(5, 5, 40, 40), Color::White());
    filled->sprite = sprite;
    filled->type = ImageType::Sliced;
    Image* frame = AddImage("Frame", scene_->canvas, Rect(50, 5, 40, 40), Color::White());
    frame->sprite = sprite;
    frame->type = ImageType::Sliced;
    frame->fillCenter = false;
    Paint();

    const auto expectCell = [this, &cells](int x, int y, int row, int column) {
        const Pixel p = At(x, y), c = cells[row][column];
        EXPECT_NEAR(p.r, c.r, 1) << x << "," << y << " should be cell " << column << "," << row;
        EXPECT_NEAR(p.g, c.g, 1) << x << "," << y << " should be cell " << column << "," << row;
        EXPECT_NEAR(p.b, c.b, 1) << x << "," << y << " should be cell " << column << "," << row;
    };
    for (const int left : {10, 100}) {
        const int right = left + 78;  // the first pixel of the right-hand corners
        // Every pixel of the four 2 x 2 corners keeps its corner's colour.
        for (int d = 0; d < 4; ++d) {
            const int dx = d % 2, dy = d / 2;
            expectCell(left + dx, 10 + dy, 0, 0);
            expectCell(right + dx, 10 + dy, 0, 2);
            expectCell(left + dx, 88 + dy, 2, 0);
            expectCell(right + dx, 88 + dy, 2, 2);
        }
        // The edges stretch along their side, two pixels deep, up to the corners.
        for (const int along : {12, 50, 87}) {
            expectCell(left, along, 1, 0);
            expectCell(left + 1, along, 1, 0);
            expectCell(right + 1, along, 1, 2);
        }
        for (const int along : {left + 2, left + 40, right - 1}) {
            expectCell(along, 10, 0, 1);
            expectCell(along, 89, 2, 1);
        }
        // Nothing outside.
        EXPECT_TRUE(IsBackground(At(left - 1, 50)));
        EXPECT_TRUE(IsBackground(At(left + 80, 50)));
        EXPECT_TRUE(IsBackground(At(left + 40, 9)));
        EXPECT_TRUE(IsBackground(At(left + 40, 90)));
    }
    // The centre fills all between the bands, or nothing in the frame.
    for (const auto& [x, y] : {std::pair{12, 12}, std::pair{50, 50}, std::pair{87, 87}}) {
        expectCell(x, y, 1, 1);
        EXPECT_TRUE(IsBackground(At(x + 90, y))) << x + 90 << "," << y;
    }
    EXPECT_EQ(CountInk(10, 10, 90, 90), 80 * 80);
    EXPECT_EQ(CountInk(100, 10, 180, 90), 80 * 80 - 76 * 76);
    // Nine and eight quads of one texture: one draw call.
    EXPECT_EQ(painter_->GetLastStats().quads, 17);
    EXPECT_EQ(painter_->GetLastStats().drawCalls, 1);
}

TEST_F(UiPainterTest, CanvasScaleAndTurnedRectanglesReachTheScreen) {
    // Two pixels per unit: the reference is half the screen.
    scene_->canvas->GetComponent<CanvasScaler>()->referenceResolution = {kWidth / 2.0f, kHeight / 2.0f};
    AddImage("Scaled", scene_->canvas, Rect(5, 5, 10, 10), Color::Red());
    // 30 x 10 turned a quarter about its centre: 10 wide, 30 high.
    SceneObject* turned = CreateObject("Turned", scene_->canvas);
    auto* rect = turned->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {60, 25};
    rect->sizeDelta = {30, 10};
    turned->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    turned->AddComponent<Image>()->color = Color::Green();
    Paint();

    EXPECT_EQ(At(10, 10).r, 255);
    EXPECT_EQ(At(29, 29).r, 255);
    EXPECT_TRUE(IsBackground(At(30, 20)));
    EXPECT_EQ(CountInk(0, 0, 40, 40), 20 * 20);
    // Centre (120, 50) in pixels; 20 wide and 60 high once turned.
    EXPECT_EQ(At(120, 78).g, 255);
    EXPECT_EQ(At(111, 50).g, 255);
    EXPECT_TRUE(IsBackground(At(120, 82)));
    EXPECT_TRUE(IsBackground(At(132, 50)));
}

}  // namespace
