// The quads images are drawn with: one for a simple image, the nine cells of the sprite's border
// for a sliced one, corners at their own size or shrunk in proportion when the rectangle is
// smaller than its bands, never overlapping, never of negative size.
#include "platform/ui/ImageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace {

using namespace Engine;

constexpr float kEpsilon = 1e-5f;

void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEpsilon) << what << ": " << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.y, expected.y, kEpsilon) << what << ": " << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.width, expected.width, kEpsilon) << what << ": " << actual.ToString() << " vs " << expected.ToString();
    EXPECT_NEAR(actual.height, expected.height, kEpsilon) << what << ": " << actual.ToString() << " vs " << expected.ToString();
}

// The sprite of every case: 32 x 16 pixels at the bottom-left of a 64 x 64 texture.
const Rect kSpriteUv(0, 0, 0.5f, 0.25f);
const Vector2 kSpriteSize(32, 16);
// Left 4, bottom 2, right 8, top 4 pixels.
const Vector4 kBorder(4, 2, 8, 4);

struct Case {
    const char* what;
    Rect area;
    Vector4 border;
    bool fillCenter;
    // Where the rectangle and the texture are cut, along x and along y.
    float x[4], y[4];
    float u[4], v[4];
    int quads;
};

const Case kCases[] = {
    {"stretched", Rect(10, 20, 100, 60), kBorder, true,
     {10, 14, 102, 110}, {20, 22, 76, 80}, {0, 0.0625f, 0.375f, 0.5f}, {0, 0.03125f, 0.1875f, 0.25f}, 9},
    {"frame without its centre", Rect(10, 20, 100, 60), kBorder, false,
     {10, 14, 102, 110}, {20, 22, 76, 80}, {0, 0.0625f, 0.375f, 0.5f}, {0, 0.03125f, 0.1875f, 0.25f}, 8},
    {"exactly the bands", Rect(0, 0, 12, 6), kBorder, true,
     {0, 4, 4, 12}, {0, 2, 2, 6}, {0, 0.0625f, 0.375f, 0.5f}, {0, 0.03125f, 0.1875f, 0.25f}, 4},
    // 6 across bands of 4 + 8: both at half; 3 up bands of 2 + 4: both at half. Only the four
    // corners are left, each showing its whole corner of the picture.
    {"smaller than the bands both ways", Rect(0, 0, 6, 3), kBorder, true,
     {0, 2, 2, 6}, {0, 1, 1, 3}, {0, 0.0625f, 0.375f, 0.5f}, {0, 0.03125f, 0.1875f, 0.25f}, 4},
    {"narrower than the bands only", Rect(0, 0, 9, 40), kBorder, true,
     {0, 3, 3, 9}, {0, 2, 36, 40}, {0, 0.0625f, 0.375f, 0.5f}, {0, 0.03125f, 0.1875f, 0.25f}, 6},
    {"mirrored across x", Rect(100, 0, -50, 20), kBorder, true,
     {100, 96, 58, 50}, {0, 2, 16, 20}, {0, 0.0625f, 0.375f, 0.5f}, {0, 0.03125f, 0.1875f, 0.25f}, 9},
    {"no border is the simple quad", Rect(5, 5, 40, 30), Vector4(), true,
     {5, 5, 45, 45}, {5, 5, 35, 35}, {0, 0, 0.5f, 0.5f}, {0, 0, 0.25f, 0.25f}, 1},
    {"left band only", Rect(0, 0, 40, 30), Vector4(4, 0, 0, 0), true,
     {0, 4, 40, 40}, {0, 0, 30, 30}, {0, 0.0625f, 0.5f, 0.5f}, {0, 0, 0.25f, 0.25f}, 2},
    // The field is open: bands that are not numbers, infinite or negative count as none.
    {"invalid bands", Rect(0, 0, 100, 50), Vector4(NAN, -3, 24, INFINITY), true,
     {0, 0, 76, 100}, {0, 0, 50, 50}, {0, 0, 0.125f, 0.5f}, {0, 0, 0.25f, 0.25f}, 2},
    // 24 + 40 over 32 pixels: narrowed to 12 and 20, which meet in the picture; the middle column
    // stretches the line where they meet.
    {"bands wider than the sprite", Rect(0, 0, 100, 50), Vector4(24, 0, 40, 0), true,
     {0, 12, 80, 100}, {0, 0, 50, 50}, {0, 0.1875f, 0.1875f, 0.5f}, {0, 0, 0.25f, 0.25f}, 3},
};

TEST(SlicedImageQuads, CellsOfTheBorderGrid) {
    for (const Case& c : kCases) {
        const std::vector<ImageQuad> quads = SliceImageQuads(c.area, kSpriteUv, kSpriteSize, c.border, c.fillCenter);
        ASSERT_EQ(static_cast<int>(quads.size()), c.quads) << c.what;
        // Bottom row first, each row left to right, empty cells left out.
        size_t next = 0;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Rect cell = Rect::MinMaxRect(c.x[column], c.y[row], c.x[column + 1], c.y[row + 1]);
                if (std::fabs(cell.width) < kEpsilon || std::fabs(cell.height) < kEpsilon) continue;
                if (row == 1 && column == 1 && !c.fillCenter) continue;
                ASSERT_LT(next, quads.size()) << c.what;
                const std::string where = std::string(c.what) + " cell " + std::to_string(column) + "," + std::to_string(row);
                ExpectRectNear(quads[next].position, cell, where);
                ExpectRectNear(quads[next].uv, Rect::MinMaxRect(c.u[column], c.v[row], c.u[column + 1], c.v[row + 1]), where);
                ++next;
            }
        }
        EXPECT_EQ(next, quads.size()) << c.what;
    }
}

TEST(SlicedImageQuads, TileTheRectangleWithoutOverlapOrNegativeSizes) {
    for (const Case& c : kCases) {
        const std::vector<ImageQuad> quads = SliceImageQuads(c.area, kSpriteUv, kSpriteSize, c.border, c.fillCenter);
        const Rect area = c.area.Ordered();
        float covered = 0.0f;
        for (size_t i = 0; i < quads.size(); ++i) {
            const Rect a = quads[i].position.Ordered();
            // Mirrored rectangles give mirrored quads; every one runs the rectangle's way.
            EXPECT_GT(quads[i].position.width * c.area.width, 0.0f) << c.what << " quad " << i;
            EXPECT_GT(quads[i].position.height * c.area.height, 0.0f) << c.what << " quad " << i;
            EXPECT_GE(a.xMin(), area.xMin() - kEpsilon) << c.what << " quad " << i;
            EXPECT_LE(a.xMax(), area.xMax() + kEpsilon) << c.what << " quad " << i;
            EXPECT_GE(a.yMin(), area.yMin() - kEpsilon) << c.what << " quad " << i;
            EXPECT_LE(a.yMax(), area.yMax() + kEpsilon) << c.what << " quad " << i;
            covered += a.width * a.height;
            for (size_t j = i + 1; j < quads.size(); ++j) {
                const Rect b = quads[j].position.Ordered();
                const float overlapX = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
                const float overlapY = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
                EXPECT_FALSE(overlapX > kEpsilon && overlapY > kEpsilon) << c.what << " quads " << i << " and " << j;
            }
        }
        const float centre = c.fillCenter ? 0.0f : std::fabs((c.x[2] - c.x[1]) * (c.y[2] - c.y[1]));
        EXPECT_NEAR(covered + centre, area.width * area.height, 1e-3f) << c.what;
    }
}

TEST(SlicedImageQuads, NothingForAnEmptyOrBrokenRectangle) {
    EXPECT_TRUE(SliceImageQuads(Rect(0, 0, 0, 20), kSpriteUv, kSpriteSize, kBorder, true).empty());
    EXPECT_TRUE(SliceImageQuads(Rect(0, 0, NAN, 20), kSpriteUv, kSpriteSize, kBorder, true).empty());
    EXPECT_TRUE(SliceImageQuads(Rect(0, 0, 10, INFINITY), kSpriteUv, kSpriteSize, kBorder, true).empty());
}

class ImageQuadsTest : public testing::Test {
protected:
    void SetUp() override {
        // 32 x 16 pixels at (16, 0) of a 64 x 64 texture; the canvas at one unit per pixel.
        texture_ = std::make_shared<Texture2D>(64, 64, "atlas");
        sprite_ = Sprite::Create(texture_, Rect(16, 0, 32, 16), Vector2(0.5f, 0.5f), 100.0f, kBorder);
        scene_.canvas->GetComponent<CanvasScaler>()->referenceResolution = {400, 300};
        image_ = UiScene::Box("Image", scene_.canvas, Rect(10, 20, 100, 60))->AddComponent<Image>();
        image_->sprite = sprite_;
        scene_.Step();
    }

    UiScene scene_{Vector2(400, 300)};
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Sprite> sprite_;
    Image* image_ = nullptr;
};

TEST_F(ImageQuadsTest, SimpleByDefaultOneQuadOverTheDrawRectangle) {
    EXPECT_EQ(image_->type, ImageType::Simple);
    EXPECT_TRUE(image_->fillCenter);
    const std::vector<ImageQuad> quads = image_->GetQuads();
    ASSERT_EQ(quads.size(), 1u);
    ExpectRectNear(quads[0].position, Rect(0, 0, 100, 60), "simple");
    ExpectRectNear(quads[0].uv, Rect(0.25f, 0, 0.5f, 0.25f), "simple");
    // Fitted to the sprite's proportions: 2:1 in 100 x 60 is 100 x 50.
    image_->preserveAspect = true;
    ASSERT_EQ(image_->GetQuads().size(), 1u);
    ExpectRectNear(image_->GetQuads()[0].position, Rect(0, 0, 100, 50), "simple, aspect kept");
}

TEST_F(ImageQuadsTest, SlicedCutsTheWholeRectangleByTheSpriteBorder) {
    image_->type = ImageType::Sliced;
    image_->preserveAspect = true;  // not for sliced images
    const std::vector<ImageQuad> quads = image_->GetQuads();
    ASSERT_EQ(quads.size(), 9u);
    ExpectRectNear(quads[0].position, Rect(0, 0, 4, 2), "bottom-left corner");
    ExpectRectNear(quads[0].uv, Rect(0.25f, 0, 0.0625f, 0.03125f), "bottom-left corner");
    ExpectRectNear(quads[4].position, Rect(4, 2, 88, 54), "centre");
    ExpectRectNear(quads[8].position, Rect(92, 56, 8, 4), "top-right corner");
    ExpectRectNear(quads[8].uv, Rect(0.625f, 0.1875f, 0.125f, 0.0625f), "top-right corner");
    image_->fillCenter = false;
    EXPECT_EQ(image_->GetQuads().size(), 8u);
}

TEST_F(ImageQuadsTest, SlicedWithoutABorderOrWithoutAPictureIsSimple) {
    const std::vector<ImageQuad> simple = image_->GetQuads();
    image_->type = ImageType::Sliced;
    image_->sprite = Sprite::Create(texture_, Rect(16, 0, 32, 16));
    std::vector<ImageQuad> sliced = image_->GetQuads();
    ASSERT_EQ(sliced.size(), 1u);
    ExpectRectNear(sliced[0].position, simple[0].position, "no border");
    ExpectRectNear(sliced[0].uv, simple[0].uv, "no border");
    // A plain colour: the whole rectangle, whatever the fill flag.
    image_->sprite = nullptr;
    image_->fillCenter = false;
    sliced = image_->GetQuads();
    ASSERT_EQ(sliced.size(), 1u);
    ExpectRectNear(sliced[0].position, Rect(0, 0, 100, 60), "plain colour");
    ExpectRectNear(sliced[0].uv, Rect(0, 0, 1, 1), "plain colour");
}

}  // namespace
