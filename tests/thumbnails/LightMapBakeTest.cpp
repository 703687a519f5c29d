// The catalogue's light maps baked from the generated templates: darker where surfaces close in
// (under a coping, between louvres, by the ground) than on open faces, the two leaves of a pair
// alike (the right one is the mirrored left), the same bytes every time, one for every product
// the catalogue gives a light map; and the finish that turns a bake into the map's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "GeneratedContent.h"
#include "catalogue/CatalogueReader.h"
#include "content/ImageDescriptionReader.h"
#include "content/MaterialPainters.h"
#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "support/GlRequirement.h"
#include "support/TestSupport.h"
#include "thumbnails/LightMapFinish.h"
#include "thumbnails/TemplateThumbnails.h"

namespace {

using Quorvel::Thumbnails::TemplateThumbnails;
using ThumbnailTests::Content;
using ThumbnailTests::LookupIn;
using ThumbnailTests::Templates;

// The grey level of a texel, u across and v up (v = 0 at the bottom row of the picture).
int Grey(const Engine::Picture& map, float u, float v) {
    const int x = std::clamp(static_cast<int>(u * map.width), 0, map.width - 1);
    const int y = std::clamp(static_cast<int>((1.0f - v) * map.height), 0, map.height - 1);
    return map.Pixel(x, y)[0];
}

int DarkestInRows(const Engine::Picture& map, float u, float v0, float v1) {
    int darkest = 255;
    for (float v = v0; v <= v1; v += 1.0f / map.height) darkest = std::min(darkest, Grey(map, u, v));
    return darkest;
}

int DarkestInColumns(const Engine::Picture& map, float v, float u0, float u1) {
    int darkest = 255;
    for (float u = u0; u <= u1; u += 1.0f / map.width) darkest = std::min(darkest, Grey(map, u, v));
    return darkest;
}

class LightMapBakeTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetFilter(false, true);
        baker_.SetContent(LookupIn(Content()));
        std::string error;
        probe_ = baker_.BakeLightMap("PortailLisse", 16, 16, {}, error);
        if (probe_.IsEmpty() && error.find("OpenGL") != std::string::npos) SKIP_OR_FAIL_WITHOUT_GL(error);
        ASSERT_FALSE(probe_.IsEmpty()) << error;
    }
    Engine::Picture Bake(const std::string& keyword, int width, int height) {
        std::string error;
        Engine::Picture map = baker_.BakeLightMap(keyword, width, height, {}, error);
        EXPECT_EQ(map.width, width) << keyword << ": " << error;
        EXPECT_EQ(map.height, height) << keyword;
        return map;
    }
    TemplateThumbnails baker_{Templates()};
    Engine::Picture probe_;
};

TEST_F(LightMapBakeTest, SurfacesThatCloseInAreDarkerThanOpenFaces) {
    // Sizes as the catalogue's light maps have them.
    const Engine::Picture wall = Bake("MuretPierre", 512, 256);
    const Engine::Picture gate = Bake("PortailLisse", 256, 256);
    const Engine::Picture louvred = Bake("VoletPersienne", 256, 256);
    ASSERT_FALSE(wall.IsEmpty() || gate.IsEmpty() || louvred.IsEmpty());
    struct Case {
        const char* what;
        int darker, lighter, by;
    };
    const Case cases[] = {
        {"the wall under its coping / half way up", DarkestInRows(wall, 0.5f, 0.85f, 1.0f), Grey(wall, 0.5f, 0.5f), 60},
        {"the wall's foot / half way up", Grey(wall, 0.5f, 0.01f), Grey(wall, 0.5f, 0.5f), 40},
        {"the gate's foot / its sheet's middle", Grey(gate, 0.25f, 0.01f), Grey(gate, 0.25f, 0.5f), 30},
        {"between the louvres / the plain sheet", DarkestInRows(louvred, 0.25f, 0.3f, 0.7f), Grey(gate, 0.25f, 0.5f), 20},
        {"where the sheet meets the frame / its middle", DarkestInColumns(gate, 0.5f, 0.02f, 0.1f), Grey(gate, 0.25f, 0.5f), 12},
    };
    for (const Case& c : cases) EXPECT_LE(c.darker + c.by, c.lighter) << c.what << ": " << c.darker << " / " << c.lighter;
    // Open faces are not darkened at all.
    EXPECT_GE(Grey(wall, 0.5f, 0.5f), 245);
    EXPECT_GE(Grey(gate, 0.25f, 0.5f), 245);
}

TEST_F(LightMapBakeTest, TheTwoLeavesOfAPairAreDarkenedAlike) {
    // The right leaf is the left one mirrored: its side of the map mirrors the left side, but for
    // the middle where the handle and the lock stile are.
    for (const char* keyword : {"PortailLisse", "PortailAjoureBarreaux", "VoletBattant", "VoletPersienne"}) {
        const Engine::Picture map = Bake(keyword, 128, 128);
        ASSERT_FALSE(map.IsEmpty());
        double difference = 0;
        int count = 0;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width / 2 - 8; ++x, ++count)
                difference += std::abs(int(map.Pixel(x, y)[0]) - int(map.Pixel(map.width - 1 - x, y)[0]));
        EXPECT_LT(difference / count, 2.0) << keyword;
    }
    // A pedestrian gate hangs on one side: its map is not symmetric.
    const Engine::Picture single = Bake("PortillonLisse", 128, 128);
    double difference = 0;
    for (int y = 0; y < single.height; ++y)
        for (int x = 0; x < single.width / 2 - 8; ++x) difference += std::abs(int(single.Pixel(x, y)[0]) - int(single.Pixel(single.width - 1 - x, y)[0]));
    EXPECT_GT(difference / (single.height * (single.width / 2 - 8)), 0.5);
}

TEST_F(LightMapBakeTest, TheSameProductGivesTheSameBytes) {
    const Engine::Picture first = Bake("ClotureRigide", 128, 128);
    TemplateThumbnails fresh(Templates());
    fresh.SetContent(LookupIn(Content()));
    std::string error;
    const Engine::Picture again = fresh.BakeLightMap("ClotureRigide", 128, 128, {}, error);
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_EQ(first.pixels, again.pixels) << error;
    EXPECT_NE(Bake("ClotureLames", 128, 128).pixels, first.pixels);
}

// Every product whose catalogue row gives it a light map ("SETLM") has one baked: its template
// is found, and the catalogue's "LM" group reaches materials with light-map coordinates.
TEST_F(LightMapBakeTest, EveryProductTheCatalogueGivesALightMapHasOneBaked) {
    const std::vector<std::uint8_t>* bytes = Content().Find("catalogue.db");
    ASSERT_NE(bytes, nullptr);
    TestSupport::TempDir folder;
    TestSupport::WriteTextFile(folder / "catalogue.db", std::string(bytes->begin(), bytes->end()));
    Engine::SqliteConnection connection;
    connection.Open((folder / "catalogue.db").string());
    std::vector<Quorvel::DynamicParameters::StringParameters> rows;
    Quorvel::Database::CatalogueReader::Run(&connection, "SELECT id, methods FROM T_3D", rows);
    int baked = 0;
    for (const auto& row : rows) {
        if (row.GetByID("methods").find("SETLM") == std::string::npos) continue;
        const std::string keyword = row.GetByID("id");
        const Engine::Picture map = Bake(keyword, 32, 32);
        if (map.IsEmpty()) continue;
        // Something of the product reaches the map and something darkens it.
        const auto [darkest, lightest] = std::minmax_element(map.pixels.begin(), map.pixels.end());
        EXPECT_LT(*darkest + 10, *lightest) << keyword;
        ++baked;
    }
    EXPECT_GE(baked, 17);
}

TEST_F(LightMapBakeTest, AProductWithoutTemplateOrContentGivesNoMapAndSaysWhy) {
    std::string error;
    EXPECT_TRUE(baker_.BakeLightMap("NoSuchProduct", 32, 32, {}, error).IsEmpty());
    EXPECT_NE(error.find("NoSuchProduct"), std::string::npos) << error;
    error.clear();
    TemplateThumbnails bare(Templates());
    EXPECT_TRUE(bare.BakeLightMap("PortailLisse", 32, 32, {}, error).IsEmpty());
    EXPECT_NE(error.find("catalogue"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(baker_.BakeLightMap("PortailLisse", 0, 32, {}, error).IsEmpty());
    EXPECT_FALSE(error.empty());
}

// The light-map painter bakes through the installed baker, and paints from its settings without
// one or when the bake fails.
TEST_F(LightMapBakeTest, TheLightMapPainterBakesAndPaintsWhenItCannot) {
    namespace Painters = Quorvel::Content::MaterialPainters;
    const auto read = Quorvel::Content::ImageDescriptionReader::ReadText(
        R"({ "images": [ { "path": "LM/PortailLisse_LM", "kind": "lightmap", "size": 64, "divisions": 1, "strength": 0.5 } ] })",
        "lightmaps.json");
    ASSERT_TRUE(read.Succeeded()) << read.error;
    const Painters::Painter paint = Painters::Find("lightmap");
    ASSERT_NE(paint, nullptr);
    Painters::LightMapRequest asked;
    Painters::SetLightMapBaker([&](const Painters::LightMapRequest& request, std::string& error) {
        asked = request;
        TemplateThumbnails::LightMapSettings settings;
        settings.strength = request.strength;
        return baker_.BakeLightMap(request.keyword, request.width, request.height, settings, error);
    });
    const Engine::Picture baked = paint(read.descriptions[0]);
    Painters::SetLightMapBaker([](const Painters::LightMapRequest&, std::string& error) {
        error = "no bake here";
        return Engine::Picture();
    });
    const Engine::Picture failed = paint(read.descriptions[0]);
    Painters::SetLightMapBaker(nullptr);
    const Engine::Picture painted = paint(read.descriptions[0]);
    EXPECT_EQ(asked.keyword, "PortailLisse");
    EXPECT_EQ(asked.width, 64);
    EXPECT_FLOAT_EQ(asked.strength, 0.5f);
    TemplateThumbnails::LightMapSettings half;
    half.strength = 0.5f;
    std::string error;
    EXPECT_EQ(baked.pixels, baker_.BakeLightMap("PortailLisse", 64, 64, half, error).pixels);
    EXPECT_NE(baked.pixels, painted.pixels);
    EXPECT_EQ(failed.pixels, painted.pixels);
}

// ---- the finish of a bake ----

Engine::OcclusionMap Bake2x2(std::initializer_list<float> front, std::initializer_list<int> frontCovered,
                             std::initializer_list<float> back, std::initializer_list<int> backCovered, int width, int height) {
    Engine::OcclusionMap map;
    map.width = width;
    map.height = height;
    map.front = front;
    map.back = back;
    for (int c : frontCovered) map.frontCovered.push_back(static_cast<unsigned char>(c));
    for (int c : backCovered) map.backCovered.push_back(static_cast<unsigned char>(c));
    return map;
}

TEST(LightMapFinishTest, TexelsAverageTheCoveredSamplesOfBothViewersAndGapsTakeTheNearest) {
    // A 4x2 bake (rows from the bottom up) finished at factor 2 into 2x1 texels: the left texel has
    // three covered samples (0.2 and 0.6 in front, 1.0 behind), the right none.
    const auto bake = Bake2x2({0.2f, 0.6f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f}, {1, 1, 0, 0, 0, 0, 0, 0},
                              {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {1, 0, 0, 0, 0, 0, 0, 0}, 4, 2);
    struct Case {
        float strength;
        int left;
    };
    for (const Case& c : {Case{1.0f, 153}, Case{0.5f, 204}, Case{0.0f, 255}}) {
        const Engine::Picture picture = Quorvel::Thumbnails::LightMapFinish::Finish(bake, 2, c.strength);
        ASSERT_EQ(picture.width, 2);
        ASSERT_EQ(picture.height, 1);
        EXPECT_EQ(picture.Pixel(0, 0)[0], c.left) << c.strength;
        EXPECT_EQ(picture.Pixel(1, 0)[0], c.left) << "a gap takes its nearest texel's value";
        EXPECT_EQ(picture.Pixel(0, 0)[3], 255);
    }
}

TEST(LightMapFinishTest, TheBottomOfTheBakeIsTheBottomRowAndNothingReachedIsWhite) {
    // 1x2 texels: the bottom one darkened, the top one open.
    const auto bake = Bake2x2({0.0f, 1.0f}, {1, 1}, {0.0f, 1.0f}, {0, 0}, 1, 2);
    const Engine::Picture picture = Quorvel::Thumbnails::LightMapFinish::Finish(bake, 1, 1.0f);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(picture.Pixel(0, 1)[0], 0);
    EXPECT_EQ(picture.Pixel(0, 0)[0], 255);
    const auto empty = Bake2x2({0.0f, 0.0f}, {0, 0}, {0.0f, 0.0f}, {0, 0}, 1, 2);
    EXPECT_EQ(Quorvel::Thumbnails::LightMapFinish::Finish(empty, 1, 1.0f).Pixel(0, 1)[0], 255);
    // A factor that does not divide the bake gives nothing.
    EXPECT_TRUE(Quorvel::Thumbnails::LightMapFinish::Finish(bake, 3, 1.0f).IsEmpty());
    EXPECT_TRUE(Quorvel::Thumbnails::LightMapFinish::Finish(bake, 0, 1.0f).IsEmpty());
}

}  // namespace
