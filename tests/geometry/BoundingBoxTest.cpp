#include "geometry/BoundingBox.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "GeometryTestScene.h"

namespace {

using Engine::Vector3;
using GeometryTest::Near;
using Quorvel::Tools::BoundingBox;

struct SignedBoxCase {
    const char* label;
    Vector3 center;
    Vector3 size;
    Vector3 min;
    Vector3 max;
};

void PrintTo(const SignedBoxCase& c, std::ostream* os) { *os << c.label; }

// min = centre - size / 2 and max = centre + size / 2 without absolute values: a negative size
// puts min above max on that axis, and only there.
class SignedBoxTest : public testing::TestWithParam<SignedBoxCase> {};

TEST_P(SignedBoxTest, MinAndMaxFollowTheSignOfTheSize) {
    const SignedBoxCase& c = GetParam();
    const BoundingBox box(c.center, c.size);
    EXPECT_TRUE(Near(box.GetHalfSize(), c.size * 0.5f));
    EXPECT_TRUE(Near(box.GetMin(), c.min));
    EXPECT_TRUE(Near(box.GetMax(), c.max));

    // From the same corners, in the same order, the same centre and signed size come back.
    const BoundingBox rebuilt = BoundingBox::FromMinMax(c.min, c.max);
    EXPECT_TRUE(Near(rebuilt.center, c.center));
    EXPECT_TRUE(Near(rebuilt.size, c.size));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SignedBoxTest,
    testing::Values(SignedBoxCase{"plain", {1, 2, 3}, {2, 4, 6}, {0, 0, 0}, {2, 4, 6}},
                    SignedBoxCase{"mirroredOnX", {1, 2, 3}, {-2, 4, 6}, {2, 0, 0}, {0, 4, 6}},
                    SignedBoxCase{"mirroredOnYAndZ", {0, 1, -1}, {0.5f, -2, -4}, {-0.25f, 2, 1}, {0.25f, 0, -3}},
                    SignedBoxCase{"mirroredEverywhere", {0, 0, 0}, {-1, -2, -4}, {0.5f, 1, 2}, {-0.5f, -1, -2}},
                    SignedBoxCase{"flatOnZ", {1, 1, 1}, {-2, 2, 0}, {2, 0, 1}, {0, 2, 1}}),
    [](const testing::TestParamInfo<SignedBoxCase>& info) { return std::string(info.param.label); });

TEST(SignedBoxTest, EngineBoundsLoseTheSignAndTextShowsCentreAndSize) {
    // The engine's box keeps min below max, so a box taken from it is never mirrored.
    const BoundingBox fromBounds = BoundingBox::FromBounds(Engine::Bounds(Vector3(1, 2, 3), Vector3(-2, 4, -6)));
    EXPECT_TRUE(Near(fromBounds.size, Vector3(2, 4, 6)));
    EXPECT_TRUE(Near(fromBounds.GetMin(), Vector3(0, 0, 0)));

    const BoundingBox box(Vector3(0.5f, 0, -1), Vector3(-1, 2, 0.25f));
    EXPECT_EQ(box.ToString(), "Center: (0.50, 0.00, -1.00), Size: (-1.00, 2.00, 0.25)");
    const BoundingBox none;
    EXPECT_EQ(none.center, Vector3::zero());
    EXPECT_EQ(none.size, Vector3::zero());
}

}  // namespace
