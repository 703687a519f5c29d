// The interface's quad batch on a headless context: where quads land on the screen, clipping,
// textures and their coordinates, blending, and how quads are grouped into draw calls.
#include "platform/render/SpriteBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "support/gl/HeadlessGl.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/Framebuffer.h"
#include "platform/render/gl/Gl.h"
#include "support/Pixels.h"

namespace {

using namespace Engine;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

using TestSupport::Pixel;

class SpriteBatchTest : public testing::Test {
protected:
    void SetUp() override {
        context_ = TestSupport::SharedGlContext();
        REQUIRE_GL_CONTEXT(context_);
        batch_ = std::make_unique<SpriteBatch>(context_->GetApi());
        ASSERT_TRUE(batch_->IsReady());
        ASSERT_TRUE(target_.EnsureSize(kWidth, kHeight));
    }
    void TearDown() override { batch_.reset(); }

    // Clears the target to black and opens a picture over it.
    void Begin() {
        target_.Bind();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        batch_->Begin(kWidth, kHeight);
    }
    void End() {
        batch_->End();
        pixels_ = ReadPixelsTopDown(0, 0, kWidth, kHeight);
    }
    // Screen coordinates: origin bottom-left.
    Pixel At(int x, int y) const { return TestSupport::PixelFromBottom(pixels_, kWidth, kHeight, x, y); }
    bool IsBlack(int x, int y) const {
        const Pixel p = At(x, y);
        return p.r == 0 && p.g == 0 && p.b == 0;
    }

    GraphicsContext* context_ = nullptr;
    std::unique_ptr<SpriteBatch> batch_;
    Framebuffer target_{Framebuffer::Kind::Color};
    std::vector<std::uint8_t> pixels_;
};

TEST_F(SpriteBatchTest, RectanglesCoverTheirPixelsFromTheBottomLeft) {
    Begin();
    batch_->DrawRect(Rect(4, 2, 10, 6), Color::Red());
    End();
    EXPECT_EQ(At(4, 2).r, 255);
    EXPECT_EQ(At(13, 7).r, 255);
    // Just outside each edge.
    EXPECT_TRUE(IsBlack(3, 4));
    EXPECT_TRUE(IsBlack(14, 4));
    EXPECT_TRUE(IsBlack(8, 1));
    EXPECT_TRUE(IsBlack(8, 8));
    // Nothing at the mirrored place a top-left origin would give.
    EXPECT_TRUE(IsBlack(8, kHeight - 1 - 4));
}

TEST_F(SpriteBatchTest, ClipRectangleCutsQuadsAndEmptyClipHidesThem) {
    Begin();
    batch_->SetClipRect(Rect(10, 10, 20, 10));
    batch_->DrawRect(Rect(0, 0, kWidth, kHeight), Color::Green());
    batch_->SetClipRect(Rect(40, 40, 0, 5));
    batch_->DrawRect(Rect(0, 0, kWidth, kHeight), Color::Red());
    batch_->ClearClipRect();
    batch_->DrawRect(Rect(50, 0, 4, 4), Color::Blue());
    End();
    EXPECT_EQ(At(10, 10).g, 255);
    EXPECT_EQ(At(29, 19).g, 255);
    EXPECT_TRUE(IsBlack(9, 15));
    EXPECT_TRUE(IsBlack(30, 15));
    EXPECT_TRUE(IsBlack(20, 20));
    EXPECT_TRUE(IsBlack(40, 42));  // the empty clip drew nothing
    EXPECT_EQ(At(51, 1).b, 255);   // without a clip again
}

TEST_F(SpriteBatchTest, TextureCoordinatesPickThePartOfTheTexture) {
    // 2 x 2 texels: bottom row red, green; top row blue, white.
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, Color::Red());
    texture->SetPixel(1, 0, Color::Green());
    texture->SetPixel(0, 1, Color::Blue());
    texture->SetPixel(1, 1, Color::White());
    texture->Apply();

    Begin();
    batch_->Draw(texture, Rect(0, 0, 16, 16), Rect(0, 0, 1, 1), Color::White());
    batch_->Draw(texture, Rect(20, 0, 8, 8), Rect(0.5f, 0, 0.5f, 0.5f), Color::White());  // the green texel
    batch_->Draw(texture, Rect(30, 0, 8, 8), Rect(0, 0.5f, 0.5f, 0.5f), Color(1, 1, 1, 1));  // the blue one
    End();
    EXPECT_EQ(At(2, 2).r, 255);   // bottom left of the texture at the bottom left of the quad
    EXPECT_EQ(At(13, 2).g, 255);
    EXPECT_EQ(At(2, 13).b, 255);
    const Pixel topRight = At(13, 13);
    EXPECT_EQ(topRight.r + topRight.g + topRight.b, 3 * 255);
    EXPECT_EQ(At(24, 4).g, 255);
    EXPECT_EQ(At(24, 4).r, 0);
    EXPECT_EQ(At(34, 4).b, 255);
    EXPECT_EQ(At(34, 4).r, 0);
}

TEST_F(SpriteBatchTest, TintMultipliesAndAlphaBlendsOverWhatIsThere) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, Color(1, 1, 1, 0.5f));
    texture->Apply();
    Begin();
    batch_->DrawRect(Rect(0, 0, 32, 16), Color::White());
    batch_->DrawRect(Rect(0, 0, 16, 16), Color(0, 0, 1, 0.5f));
    batch_->Draw(texture, Rect(40, 0, 8, 8), Rect(0, 0, 1, 1), Color(1, 0, 0, 1));
    End();
    const Pixel half = At(8, 8);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_EQ(half.b, 255);
    EXPECT_EQ(At(24, 8).r, 255);  // white left alone
    const Pixel tinted = At(44, 4);  // red at half coverage over black
    EXPECT_NEAR(tinted.r, 128, 2);
    EXPECT_EQ(tinted.g, 0);
}

TEST_F(SpriteBatchTest, QuadsShareDrawCallsUntilTextureOrClipChanges) {
    auto a = std::make_shared<Texture2D>(1, 1);
    auto b = std::make_shared<Texture2D>(1, 1);
    Begin();
    for (int i = 0; i < 10; ++i) batch_->Draw(a, Rect(static_cast<float>(i), 0, 1, 1), Rect(0, 0, 1, 1), Color::White());
    batch_->Draw(b, Rect(0, 5, 1, 1), Rect(0, 0, 1, 1), Color::White());
    batch_->Draw(a, Rect(0, 6, 1, 1), Rect(0, 0, 1, 1), Color::White());
    batch_->SetClipRect(Rect(0, 0, 10, 10));
    batch_->Draw(a, Rect(0, 7, 1, 1), Rect(0, 0, 1, 1), Color::White());
    batch_->SetClipRect(Rect(0, 0, 10, 10));  // the same clip: no new call
    batch_->Draw(a, Rect(1, 7, 1, 1), Rect(0, 0, 1, 1), Color::White());
    batch_->DrawRect(Rect(0, 0, 1, 1), Color::Clear());  // invisible: skipped
    End();
    EXPECT_EQ(batch_->GetStats().quads, 14);
    EXPECT_EQ(batch_->GetStats().drawCalls, 4);
}

TEST_F(SpriteBatchTest, ManyQuadsOverflowIntoFurtherCallsAndAllAreDrawnInOrder) {
    Begin();
    // Two layers of one-pixel quads, more than one call holds; the second layer covers the first.
    for (const Color& color : {Color::Red(), Color::Green()})
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                batch_->DrawRect(Rect(static_cast<float>(x), static_cast<float>(y), 1, 1), color);
    End();
    EXPECT_EQ(batch_->GetStats().quads, 2 * kWidth * kHeight);
    EXPECT_EQ(batch_->GetStats().drawCalls, 2);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kWidth - 1, kHeight - 1}, std::pair{kWidth / 2, kHeight / 3}}) {
        EXPECT_EQ(At(x, y).g, 255) << x << "," << y;
        EXPECT_EQ(At(x, y).r, 0) << x << "," << y;
    }
}

TEST_F(SpriteBatchTest, ChangedTexturePixelsShowInTheNextPicture) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, Color::Red());
    texture->Apply();
    Begin();
    batch_->Draw(texture, Rect(0, 0, 4, 4), Rect(0, 0, 1, 1), Color::White());
    End();
    EXPECT_EQ(At(1, 1).r, 255);
    texture->SetPixel(0, 0, Color::Green());
    texture->Apply();
    Begin();
    batch_->Draw(texture, Rect(0, 0, 4, 4), Rect(0, 0, 1, 1), Color::White());
    End();
    EXPECT_EQ(At(1, 1).r, 0);
    EXPECT_EQ(At(1, 1).g, 255);
}

TEST(SpriteBatchEs, DrawsOnOpenGlEs3) {
    GraphicsContext* context = TestSupport::SharedGlEsContext();
    REQUIRE_GL_CONTEXT(context);
    SpriteBatch batch(context->GetApi());
    ASSERT_TRUE(batch.IsReady());
    Framebuffer target(Framebuffer::Kind::Color);
    ASSERT_TRUE(target.EnsureSize(8, 8));
    target.Bind();
    glViewport(0, 0, 8, 8);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.Begin(8, 8);
    batch.SetClipRect(Rect(0, 0, 4, 8));
    batch.DrawRect(Rect(0, 0, 8, 8), Color::Red());
    batch.End();
    const auto pixels = ReadPixelsTopDown(0, 0, 8, 8);
    EXPECT_EQ(pixels[(4 * 8 + 1) * 4], 255);  // left half red
    EXPECT_EQ(pixels[(4 * 8 + 6) * 4], 0);    // right half clipped
}

}  // namespace
