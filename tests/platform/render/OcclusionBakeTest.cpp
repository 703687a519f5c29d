// Ambient occlusion rendered into light-map space: open faces stay open, faces under an overhang
// and close to the ground darken, hidden faces never count, and the same scene gives the same
// values every time.
#include "platform/render/OcclusionBake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/gl/HeadlessGl.h"

namespace {

using Engine::OcclusionBakeSettings;
using Engine::OcclusionMap;
using Engine::OcclusionScene;
using Engine::Vector2;
using Engine::Vector3;

// The front projection a product's light map has: u across x, v up y over this rectangle.
struct Face {
    float x0, y0, x1, y1;
    Vector2 UV(const Vector3& p) const { return {(p.x - x0) / (x1 - x0), (p.y - y0) / (y1 - y0)}; }
};

// A box's six faces as triangles with outward normals, into the occluders and, when asked, the
// receivers (with light-map coordinates over `face`).
void AddBox(OcclusionScene& scene, const Vector3& low, const Vector3& high, const Face& face, bool receives) {
    const Vector3 corner[8] = {{low.x, low.y, low.z},  {high.x, low.y, low.z},  {high.x, high.y, low.z},  {low.x, high.y, low.z},
                               {low.x, low.y, high.z}, {high.x, low.y, high.z}, {high.x, high.y, high.z}, {low.x, high.y, high.z}};
    struct Side {
        int a, b, c, d;
        Vector3 normal;
    };
    const Side sides[6] = {{0, 1, 2, 3, {0, 0, -1}}, {5, 4, 7, 6, {0, 0, 1}}, {4, 0, 3, 7, {-1, 0, 0}},
                           {1, 5, 6, 2, {1, 0, 0}},  {3, 2, 6, 7, {0, 1, 0}},  {4, 5, 1, 0, {0, -1, 0}}};
    for (const Side& side : sides) {
        for (const int index : {side.a, side.b, side.c, side.a, side.c, side.d}) {
            scene.occluders.positions.push_back(corner[index]);
            scene.occluders.normals.push_back(side.normal);
            if (!receives) continue;
            scene.receivers.positions.push_back(corner[index]);
            scene.receivers.normals.push_back(side.normal);
            scene.receivers.lightMapUV.push_back(face.UV(corner[index]));
        }
    }
}

// A wall 2 m wide and 1 m high standing on the ground, under a coping that overhangs its front
// (least z) by 20 cm; only the wall receives the light map.
constexpr Face kWallFace{-1.0f, 0.0f, 1.0f, 1.0f};
OcclusionScene WallUnderCoping() {
    OcclusionScene scene;
    AddBox(scene, {-1.0f, 0.0f, -0.1f}, {1.0f, 1.0f, 0.1f}, kWallFace, true);
    AddBox(scene, {-1.1f, 1.0f, -0.3f}, {1.1f, 1.1f, 0.3f}, kWallFace, false);
    return scene;
}

OcclusionBakeSettings Small() {
    OcclusionBakeSettings settings;
    settings.width = 32;
    settings.height = 32;
    settings.depthResolution = 256;
    settings.groundReach = 0.4f;
    return settings;
}

float At(const OcclusionMap& map, const std::vector<float>& values, float u, float v) {
    const int x = std::min(map.width - 1, static_cast<int>(u * map.width));
    const int y = std::min(map.height - 1, static_cast<int>(v * map.height));
    return values[static_cast<std::size_t>(y) * map.width + x];
}

class OcclusionBakeTest : public testing::Test {
protected:
    void SetUp() override { REQUIRE_GL_CONTEXT(context_); }
    OcclusionMap Bake(const OcclusionScene& scene, const OcclusionBakeSettings& settings = Small()) {
        std::string error;
        OcclusionMap map = Baker().Bake(scene, settings, error);
        EXPECT_FALSE(map.IsEmpty()) << error;
        return map;
    }
    // One baker for the whole run, made with the shared context current (it is never destroyed:
    // the context outlives the tests).
    static Engine::OcclusionBaker& Baker() {
        static auto* baker = new Engine::OcclusionBaker(TestSupport::SharedGlContext()->GetApi());
        return *baker;
    }
    Engine::GraphicsContext* context_ = TestSupport::SharedGlContext();
};

TEST_F(OcclusionBakeTest, OpenFacesStayLightUnderTheCopingAndByTheGroundTheyDarken) {
    const OcclusionMap map = Bake(WallUnderCoping());
    ASSERT_EQ(map.width, 32);
    struct Case {
        float v;
        float low, high;
        const char* where;
    };
    // Heights on the wall's front and back (the back has the same overhang).
    const Case cases[] = {
        {0.55f, 0.85f, 1.0f, "half way up, open"},
        {0.97f, 0.3f, 0.8f, "just under the coping"},
        {0.03f, 0.3f, 0.8f, "just above the ground"},
    };
    for (const Case& c : cases) {
        for (const auto* values : {&map.front, &map.back}) {
            const float value = At(map, *values, 0.5f, c.v);
            EXPECT_GE(value, c.low) << c.where;
            EXPECT_LE(value, c.high) << c.where;
        }
    }
    // Darker the closer to the ground, within its reach only.
    EXPECT_LT(At(map, map.front, 0.5f, 0.03f), At(map, map.front, 0.5f, 0.2f));
    EXPECT_LT(At(map, map.front, 0.5f, 0.2f), At(map, map.front, 0.5f, 0.5f));
    // Every texel of the wall's front is reached from both sides.
    for (std::size_t t = 0; t < map.frontCovered.size(); ++t) {
        ASSERT_TRUE(map.frontCovered[t]) << t;
        ASSERT_TRUE(map.backCovered[t]) << t;
    }
}

TEST_F(OcclusionBakeTest, AFaceHiddenInsideAnotherPartDoesNotCount) {
    const OcclusionMap plain = Bake(WallUnderCoping());
    OcclusionScene hidden = WallUnderCoping();
    // A box inside the wall: all its faces are in the dark, and seen by neither viewer.
    AddBox(hidden, {-0.5f, 0.2f, -0.05f}, {0.5f, 0.8f, 0.05f}, kWallFace, true);
    const OcclusionMap with = Bake(hidden);
    ASSERT_EQ(with.front.size(), plain.front.size());
    for (std::size_t t = 0; t < plain.front.size(); ++t) {
        ASSERT_NEAR(with.front[t], plain.front[t], 1.5f / 255) << t;
        ASSERT_NEAR(with.back[t], plain.back[t], 1.5f / 255) << t;
    }
}

TEST_F(OcclusionBakeTest, AOneSidedSheetCountsForTheSideEachViewerSees) {
    // One quad facing the back (+z), high above the ground, with a block 10 cm in front of it:
    // the side the front viewer sees looks into the block, the back is open.
    OcclusionScene scene;
    const Face face{0.0f, 2.0f, 1.0f, 3.0f};
    for (const Vector3& p : {Vector3(0, 2, 0), Vector3(0, 3, 0), Vector3(1, 3, 0), Vector3(0, 2, 0), Vector3(1, 3, 0), Vector3(1, 2, 0)}) {
        for (auto* list : {&scene.occluders, &scene.receivers}) {
            list->positions.push_back(p);
            list->normals.push_back({0, 0, 1});
        }
        scene.receivers.lightMapUV.push_back(face.UV(p));
    }
    AddBox(scene, {-0.2f, 1.8f, -0.4f}, {1.2f, 3.2f, -0.1f}, face, false);
    const OcclusionMap map = Bake(scene);
    EXPECT_TRUE(map.frontCovered[16 * 32 + 16]);
    EXPECT_TRUE(map.backCovered[16 * 32 + 16]);
    EXPECT_LT(At(map, map.front, 0.5f, 0.5f), 0.5f);
    EXPECT_GT(At(map, map.back, 0.5f, 0.5f), 0.95f);
}

TEST_F(OcclusionBakeTest, TheSameSceneGivesTheSameValues) {
    const OcclusionMap first = Bake(WallUnderCoping());
    const OcclusionMap again = Bake(WallUnderCoping());
    EXPECT_EQ(first.front, again.front);
    EXPECT_EQ(first.back, again.back);
    EXPECT_EQ(first.frontCovered, again.frontCovered);
}

TEST_F(OcclusionBakeTest, SettingsOutOfRangeAndMismatchedListsAreRefused) {
    struct Case {
        int width, directions, depth;
        float reach;
    };
    for (const Case& c : {Case{0, 64, 256, 0.4f}, Case{32, 0, 256, 0.4f}, Case{32, 65, 256, 0.4f}, Case{32, 64, 8, 0.4f},
                          Case{32, 64, 256, 0.0f}}) {
        OcclusionBakeSettings settings = Small();
        settings.width = c.width;
        settings.directions = c.directions;
        settings.depthResolution = c.depth;
        settings.groundReach = c.reach;
        std::string error;
        EXPECT_TRUE(Baker().Bake(WallUnderCoping(), settings, error).IsEmpty());
        EXPECT_FALSE(error.empty()) << c.width << " " << c.directions << " " << c.depth;
    }
    OcclusionScene broken = WallUnderCoping();
    broken.receivers.lightMapUV.pop_back();
    std::string error;
    EXPECT_TRUE(Baker().Bake(broken, Small(), error).IsEmpty());
    EXPECT_FALSE(error.empty());
}

TEST(OcclusionDirectionsTest, DirectionsAreUnitAndSpreadEvenlyOverTheSphere) {
    for (const int count : {1, 16, 64}) {
        const auto directions = Engine::OcclusionDirections(count);
        ASSERT_EQ(static_cast<int>(directions.size()), count);
        Vector3 sum = Vector3::zero();
        int upper = 0;
        for (const Vector3& d : directions) {
            EXPECT_NEAR(d.Magnitude(), 1.0f, 1e-5f);
            sum += d;
            upper += d.y > 0 ? 1 : 0;
        }
        if (count > 1) {
            EXPECT_LT((sum / static_cast<float>(count)).Magnitude(), 0.05f) << count;
            EXPECT_EQ(upper, count / 2) << count;
        }
    }
    EXPECT_TRUE(Engine::OcclusionDirections(0).empty());
}

}  // namespace
