// The painting tools: anti-aliased coverage, periodic noise, patterns that tile, the form
// shapes of the sketches and the bookkeeping of painter settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "content/Canvas.h"
#include "content/MaterialPainters.h"
#include "content/Noise.h"
#include "content/ProductSketch.h"
#include "content/PaintSettings.h"

namespace {

using Quorvel::Content::Canvas;
using Quorvel::Content::ImageDescription;
using Quorvel::Content::ProductSketch;
namespace Noise = Quorvel::Content::Noise;

struct RectCoverage {
    float x0, y0, x1, y1;
    int x, y;
    float alpha;
};

class RectCoverageTest : public testing::TestWithParam<RectCoverage> {};

TEST_P(RectCoverageTest, PixelsAreCoveredByTheShareOfTheRectangleOverThem) {
    const RectCoverage& c = GetParam();
    Canvas canvas(6, 6);
    canvas.FillRect(c.x0, c.y0, c.x1, c.y1, Engine::Color::White());
    EXPECT_NEAR(canvas.At(c.x, c.y).a, c.alpha, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Canvas, RectCoverageTest,
                         testing::Values(RectCoverage{1, 1, 3, 3, 1, 1, 1.0f}, RectCoverage{1, 1, 3, 3, 2, 2, 1.0f},
                                         RectCoverage{1, 1, 3, 3, 0, 0, 0.0f}, RectCoverage{1, 1, 3, 3, 3, 1, 0.0f},
                                         RectCoverage{1.5f, 0, 6, 6, 1, 3, 0.5f}, RectCoverage{0, 0, 6, 2.25f, 3, 2, 0.25f}));

TEST(CanvasTest, BlendingOverAnOpaquePixelKeepsItOpaqueAndMixesByAlpha) {
    Canvas canvas(1, 1, Engine::Color(0, 0, 1, 1));
    canvas.Blend(0, 0, Engine::Color(1, 0, 0, 0.5f), 1.0f);
    EXPECT_NEAR(canvas.At(0, 0).r, 0.5f, 1e-5f);
    EXPECT_NEAR(canvas.At(0, 0).b, 0.5f, 1e-5f);
    EXPECT_NEAR(canvas.At(0, 0).a, 1.0f, 1e-5f);
    const Engine::Picture image = canvas.ToImage();
    EXPECT_EQ(image.Pixel(0, 0)[0], 128);
    EXPECT_EQ(image.Pixel(0, 0)[3], 255);
}

TEST(NoiseTest, ValueNoiseRepeatsAtItsPeriods) {
    for (const auto& [x, y] : {std::pair{0.3f, 0.7f}, std::pair{2.9f, 1.1f}, std::pair{3.5f, 2.25f}}) {
        const float here = Noise::Value(x, y, 4, 3, 17u);
        EXPECT_FLOAT_EQ(Noise::Value(x + 4.0f, y, 4, 3, 17u), here);
        EXPECT_FLOAT_EQ(Noise::Value(x, y + 3.0f, 4, 3, 17u), here);
        EXPECT_FLOAT_EQ(Noise::Value(x - 4.0f, y - 3.0f, 4, 3, 17u), here);
        EXPECT_GE(here, 0.0f);
        EXPECT_LT(here, 1.0f);
    }
    EXPECT_NE(Noise::Value(0.5f, 0.5f, 4, 3, 17u), Noise::Value(0.5f, 0.5f, 4, 3, 18u)) << "the seed changes the pattern";
}

// Mean difference of two pixel columns (or rows), 0..255 per channel.
double Difference(const Engine::Picture& image, int a, int b, bool columns) {
    double sum = 0.0;
    const int count = columns ? image.height : image.width;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = columns ? image.Pixel(a, i) : image.Pixel(i, a);
        const std::uint8_t* q = columns ? image.Pixel(b, i) : image.Pixel(i, b);
        for (int c = 0; c < 4; ++c) sum += std::abs(p[c] - q[c]);
    }
    return sum / (count * 4.0);
}

struct Tiling {
    const char* name;
    const char* kind;
    std::vector<std::pair<std::string, Quorvel::Content::PaintSettings::Value>> settings;
};

class TilingTest : public testing::TestWithParam<Tiling> {};

TEST_P(TilingTest, OppositeEdgesJoinLikeNeighbouringPixels) {
    ImageDescription desc;
    desc.kind = GetParam().kind;
    desc.width = 96;
    desc.height = 64;
    desc.seed = 1234u;
    for (const auto& [name, value] : GetParam().settings) desc.params.Set(name, value);
    const auto painter = Quorvel::Content::MaterialPainters::Find(desc.kind);
    ASSERT_NE(painter, nullptr);
    const Engine::Picture image = painter(desc);
    ASSERT_TRUE(image.IsValid());
    EXPECT_TRUE(desc.params.UnreadNames().empty());
    for (const bool columns : {true, false}) {
        const int size = columns ? image.width : image.height;
        double inside = 0.0;
        for (int i = 0; i + 1 < size; ++i) inside = std::max(inside, Difference(image, i, i + 1, columns));
        const double seam = Difference(image, size - 1, 0, columns);
        EXPECT_LE(seam, inside + 1.0) << (columns ? "left and right edges" : "top and bottom edges");
    }
}

INSTANTIATE_TEST_SUITE_P(
    MaterialPainters, TilingTest,
    testing::Values(Tiling{"Grain", "grain", {}}, Tiling{"Wood", "wood", {}}, Tiling{"Render", "render", {}},
                    Tiling{"MottledRender", "render", {{"mottle", 0.16}, {"mottleCells", 3.0}}},
                    Tiling{"Stones", "stones", {{"rows", 3.0}}}, Tiling{"Brushed", "brushed", {}},
                    Tiling{"HammeredNormal", "dimpledNormal", {{"cells", 4.0}}},
                    Tiling{"GroovedNormal", "profileNormal", {{"profile", std::string("groove")}, {"count", 3.0}}},
                    Tiling{"RibbedNormal", "profileNormal", {{"profile", std::string("rib")}, {"width", 0.5}}},
                    Tiling{"FlutedNormal", "profileNormal", {{"profile", std::string("flute")}, {"count", 5.0}, {"vertical", true}}},
                    Tiling{"Panels", "panels", {}},
                    Tiling{"Slots", "slots", {{"rows", 4.0}}}, Tiling{"Perforated", "perforated", {{"count", 6.0}, {"stagger", true}}},
                    Tiling{"Glass", "glass", {}}, Tiling{"Slats", "slats", {{"count", 4.0}}},
                    Tiling{"VerticalSlats", "slats", {{"count", 3.0}, {"vertical", true}, {"openGaps", true}}},
                    Tiling{"Louvres", "louvres", {{"count", 4.0}}}, Tiling{"Waves", "motif", {{"motif", std::string("waves")}}},
                    Tiling{"Bamboo", "motif", {{"motif", std::string("bamboo")}}},
                    Tiling{"Leaves", "motif", {{"motif", std::string("leaves")}}}),
    [](const testing::TestParamInfo<Tiling>& info) { return std::string(info.param.name); });

// A render's broad clouds ("mottle") are what still shows when a whole wall is a small picture:
// averaged over blocks a third of the repeat wide, a mottled render varies about twice as much
// as a plain one, around the same colour.
TEST(RenderPainterTest, MottleShowsOverBroadAreasAroundTheSameColour) {
    const auto blocks = [](double mottle, double& mean) {
        ImageDescription desc;
        desc.kind = "render";
        desc.width = 96;
        desc.height = 96;
        desc.seed = 77u;
        desc.params.Set("color", std::vector<double>{200, 200, 200});
        desc.params.Set("mottle", mottle);
        desc.params.Set("mottleCells", 3.0);
        const Engine::Picture image = Quorvel::Content::MaterialPainters::Find("render")(desc);
        std::vector<double> means;
        for (int by = 0; by < 96; by += 32)
            for (int bx = 0; bx < 96; bx += 32) {
                double sum = 0;
                for (int y = by; y < by + 32; ++y)
                    for (int x = bx; x < bx + 32; ++x) sum += image.Pixel(x, y)[0];
                means.push_back(sum / 1024.0);
            }
        mean = 0;
        for (double m : means) mean += m / means.size();
        double spread = 0;
        for (double m : means) spread += (m - mean) * (m - mean) / means.size();
        return std::sqrt(spread);
    };
    double plainMean = 0, mottledMean = 0;
    const double plain = blocks(0.0, plainMean);
    const double mottled = blocks(0.16, mottledMean);
    EXPECT_GT(mottled, plain * 1.8) << plain << " / " << mottled;
    EXPECT_NEAR(plainMean, 200, 4);
    EXPECT_NEAR(mottledMean, 200, 6);
}

// A profile normal map tilts only across its profiles, and the way it tilts tells a sunken groove
// from a raised rib: on the flank above a groove's middle the surface faces down the texture
// (green below 128), above a rib's middle it faces up; on the flank left of a vertical groove's
// middle it faces right (red above 128). Flat faces point straight out.
struct ProfileCase {
    const char* name;
    const char* profile;
    bool vertical;
    int beforeMiddle;  // sign of the tilting channel minus 128 on the flank before a profile's middle, in picture order
};

class ProfileNormalTest : public testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileNormalTest, NormalsTiltAcrossTheProfileOnly) {
    const ProfileCase& c = GetParam();
    ImageDescription desc;
    desc.kind = "profileNormal";
    desc.width = 64;
    desc.height = 64;
    desc.params.Set("profile", std::string(c.profile));
    desc.params.Set("count", 2.0);
    desc.params.Set("width", 0.5);
    desc.params.Set("vertical", c.vertical);
    const Engine::Picture image = Quorvel::Content::MaterialPainters::Find("profileNormal")(desc);
    ASSERT_TRUE(image.IsValid());
    EXPECT_TRUE(desc.params.Mistyped().empty());
    const int across = c.vertical ? 0 : 1;  // the channel that tilts: red for vertical profiles, green otherwise
    const auto pixel = [&](int i, int along) { return c.vertical ? image.Pixel(i, along) : image.Pixel(along, i); };
    for (int i = 0; i < 64; ++i) {
        for (int along = 0; along < 64; ++along) {
            EXPECT_EQ(pixel(i, along)[1 - across], pixel(0, 0)[1 - across]) << "no tilt along the profile";
            EXPECT_EQ(pixel(i, along)[across], pixel(i, 0)[across]) << "the same all along the profile";
            EXPECT_GT(pixel(i, along)[2], 128) << "pointing out of the surface";
        }
    }
    // Two profiles of 32 pixels; the first is centred between pixels 15 and 16, its foot 8 pixels
    // on either side: pixels 10 and 21 lie on its two flanks.
    const int tilt = pixel(10, 0)[across] - 128;
    EXPECT_EQ((tilt > 0) - (tilt < 0), c.beforeMiddle) << "tilt " << tilt;
    EXPECT_GT(std::abs(tilt), 20) << "a visible relief";
    EXPECT_EQ(pixel(10, 0)[across] + pixel(21, 0)[across], 255) << "the flanks mirror each other";
    EXPECT_EQ(pixel(10 + 32, 0)[across], pixel(10, 0)[across]) << "every profile is the same";
    if (std::string(c.profile) != "flute") {
        EXPECT_NEAR(pixel(2, 0)[across], 128, 1) << "the flat face between profiles";
    }
}

// Picture rows run down while the normal's y points up the texture: the sign flips between the
// horizontal and the vertical profiles of the same shape.
INSTANTIATE_TEST_SUITE_P(MaterialPainters, ProfileNormalTest,
                         testing::Values(ProfileCase{"Groove", "groove", false, -1}, ProfileCase{"Rib", "rib", false, 1},
                                         ProfileCase{"Flute", "flute", false, -1}, ProfileCase{"VerticalGroove", "groove", true, 1},
                                         ProfileCase{"VerticalRib", "rib", true, -1}),
                         [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

struct ShapePairCase {
    const char* form;
    const char* pair;
};

class ShapePairTest : public testing::TestWithParam<ShapePairCase> {};

TEST_P(ShapePairTest, FormValuesGiveTheirTopAndIntermediateShapes) {
    EXPECT_EQ(ProductSketch::ShapePair(GetParam().form), GetParam().pair);
}

INSTANTIATE_TEST_SUITE_P(Sketch, ShapePairTest,
                         testing::Values(ShapePairCase{"", "AA"}, ShapePairCase{"EA", "EA"}, ShapePairCase{"J", "DF"},
                                         ShapePairCase{"K", "FD"}, ShapePairCase{"L", "EG"}, ShapePairCase{"M", "GE"},
                                         ShapePairCase{"E", "EA"}, ShapePairCase{"B", "BA"}));

TEST(SketchTest, ShapesRiseFromTheHingeAndInvertedShapesMirrorThem) {
    for (const float s : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_EQ(ProductSketch::Rise('A', s), 0.0f);
        EXPECT_FLOAT_EQ(ProductSketch::Rise('G', s), -ProductSketch::Rise('E', s));
        EXPECT_FLOAT_EQ(ProductSketch::Rise('F', s), -ProductSketch::Rise('D', s));
        EXPECT_FLOAT_EQ(ProductSketch::Rise('C', s), -ProductSketch::Rise('B', s));
    }
    for (const char shape : {'B', 'D', 'E'}) {
        EXPECT_NEAR(ProductSketch::Rise(shape, 0.0f), 0.0f, 1e-6f) << shape;
        EXPECT_GT(ProductSketch::Rise(shape, 1.0f), ProductSketch::Rise(shape, 0.5f)) << shape;
    }
}

TEST(PaintSettingsTest, ReadsAreRecordedAndValuesOfTheWrongKindReported) {
    Quorvel::Content::PaintSettings params;
    params.Set("count", 3.0);
    params.Set("color", std::vector<double>{255, 0, 0});
    params.Set("shape", std::string("circle"));
    params.Set("typo", 1.0);
    EXPECT_EQ(params.Integer("count", 1), 3);
    EXPECT_EQ(params.Colour("color", Engine::Color::Black()), Engine::Color::Red());
    EXPECT_EQ(params.Text("shape", ""), "circle");
    EXPECT_EQ(params.Number("absent", 2.5), 2.5);
    EXPECT_EQ(params.UnreadNames(), std::vector<std::string>{"typo"});
    EXPECT_TRUE(params.Mistyped().empty());
    EXPECT_EQ(params.Text("count", "fallback"), "fallback");
    EXPECT_EQ(params.Mistyped(), std::vector<std::string>{"count"});
}

TEST(PaintSettingsTest, ChoicesOutsideTheirListAreReportedAndFallBackToTheFirst) {
    Quorvel::Content::PaintSettings params;
    params.Set("profile", std::string("rib"));
    params.Set("motif", std::string("plaid"));
    params.Set("shape", 2.0);
    EXPECT_EQ(params.Choice("profile", {"groove", "rib"}), "rib");
    EXPECT_EQ(params.Choice("absent", {"groove", "rib"}), "groove");
    EXPECT_TRUE(params.Mistyped().empty());
    EXPECT_EQ(params.Choice("motif", {"waves", "leaves"}), "waves");
    EXPECT_EQ(params.Choice("shape", {"circle", "square"}), "circle");
    EXPECT_EQ(params.Mistyped(), (std::vector<std::string>{"motif", "shape"}));
    EXPECT_TRUE(params.UnreadNames().empty());
}

}  // namespace
