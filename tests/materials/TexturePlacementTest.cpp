// The placement arithmetic, as a table: one case per alignment, orientation and modifier that
// changes the result, with the values worked out by hand from the row and the element's sizes.
#include "materials/TexturePlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Engine::Vector2;
using Quorvel::TexturePlacementInput;

struct PlacementCase {
    const char* name;
    TexturePlacementInput input;
    Vector2 scale;
    Vector2 offset;
    float orientation;
};

// A reshaped sheet 1.2 x 0.9 with a 0.4 x 0.3 pattern: base scale (2.5, 3.333), M = (3, 3).
TexturePlacementInput Sheet(const char* texID, const char* alignment) {
    TexturePlacementInput in;
    in.texID = texID;
    in.tailleX = 0.4f;
    in.tailleY = 0.3f;
    in.alignment = alignment;
    in.originalMesh = false;
    in.worldSize = Vector2(1.2f, 0.9f);
    in.extentFromPivot = Vector2(1.2f, 0.9f);
    in.hasMaterialOrientation = true;
    return in;
}

TexturePlacementInput With(TexturePlacementInput in, const char* orientation, const char* matConfig = nullptr, const char* anchor = "",
                           const char* turning = "") {
    in.orientation = orientation;
    if (matConfig) {
        in.hasElementDescription = true;
        in.matConfig = matConfig;
        in.anchor = anchor;
    }
    in.anchorModifier = turning;
    return in;
}

// A delivered template mesh 2 x 1 at scale (1, 1) with a 0.5 x 0.25 pattern: s = (4, 4).
TexturePlacementInput Template(const char* texID, const char* alignment) {
    TexturePlacementInput in;
    in.texID = texID;
    in.tailleX = 0.5f;
    in.tailleY = 0.25f;
    in.alignment = alignment;
    in.originalMesh = true;
    in.meshSize = Vector2(2.0f, 1.0f);
    in.localScale = Vector2(-1.0f, 1.0f);
    in.worldSize = Vector2(2.0f, 1.0f);
    return in;
}

const float kSqrt2 = std::sqrt(2.0f);

const PlacementCase kCases[] = {
    {"ReshapedUvMaxXY", Sheet("tole", "uvMaxXY"), {2.5f, 3.3333f}, {3.0f, 3.0f}, 0.0f},
    // Without a description the element is anchored at its lower left: the offset minimum (0, 0).
    {"PlainUvIsTheAnchorOffset", Sheet("tole", "uv"), {2.5f, 3.3333f}, {0.0f, 0.0f}, 0.0f},
    {"AnchorInfD", With(Sheet("tole", "uv"), "", "Tole:", "InfD"), {2.5f, 3.3333f}, {3.0f, 0.0f}, 0.0f},
    {"AnchorSupG", With(Sheet("tole", "uv"), "", "Tole:", "SupG"), {2.5f, 3.3333f}, {0.0f, 3.0f}, 0.0f},
    {"AnchorSupD", With(Sheet("tole", "uv"), "", "Tole:", "SupD"), {2.5f, 3.3333f}, {3.0f, 3.0f}, 0.0f},
    {"UvMaxX", Sheet("tole", "uvMaxX"), {2.5f, 3.3333f}, {3.0f, 0.0f}, 0.0f},
    // uvMaxY on a reshaped mesh counts M down from the element's size.
    {"UvMaxY", Sheet("tole", "uvMaxY"), {2.5f, 3.3333f}, {0.0f, -3.0f}, 0.0f},
    {"UvMax", Sheet("tole", "uvMax"), {2.5f, 3.3333f}, {-3.0f, -3.0f}, 0.0f},
    {"UvCenteredY", Sheet("tole", "uvCenteredY"), {2.5f, 3.3333f}, {0.0f, 1.5f}, 0.0f},
    // m' = 0, M' = floor(3) - 3 + 1 = 1: half a repeat.
    {"UvCentered", Sheet("tole", "uvCentered"), {2.5f, 3.3333f}, {0.5f, 0.5f}, 0.0f},
    // extendMaxCentered: M = -(E / taille) = (-3, -3), offset (M - m) / 2.
    {"ExtendMaxCentered", Sheet("tole", "extendMaxCentered"), {2.5f, 3.3333f}, {-1.5f, -1.5f}, 0.0f},
    // Oriented references are stretched by 1 / cos a; a 45 degree turn gives sqrt 2.
    {"OrientedAt45", With(Sheet("toleF", "uv"), "45"), {2.5f * kSqrt2, 3.3333f * kSqrt2}, {0.0f, 0.0f}, 45.0f},
    // A plain reference turned half a turn: e = |cos 180| + 1 = 2, which widens the offset range.
    {"PlainAt180", With(Sheet("tole", "uvMaxXY"), "180"), {2.5f, 3.3333f}, {6.0f, 6.0f}, 180.0f},
    // "f+90" adds a quarter turn to oriented references only.
    {"OrientedModifierApplies", With(Sheet("toleF", "uv"), "0", "Tole:f+90"), {2.5f, 3.3333f}, {0.0f, 0.0f}, 90.0f},
    {"OrientedModifierIgnoredForPlain", With(Sheet("tole", "uv"), "0", "Tole:f+90"), {2.5f, 3.3333f}, {0.0f, 0.0f}, 0.0f},
    {"SetModifierAppliesToAll", With(Sheet("tole", "uv"), "45", "Tole:=0"), {2.5f, 3.3333f}, {0.0f, 0.0f}, 0.0f},
    {"SubtractingModifier", With(Sheet("tole", "uv"), "45", "Tole:-15:rainure"), {2.5f, 3.3333f}, {0.0f, 0.0f}, 30.0f},
    {"BareNumberModifier", With(Sheet("tole", "uv"), "45", "Tole:10"), {2.5f, 3.3333f}, {0.0f, 0.0f}, 10.0f},
    // The turning table: uvMaxX turned f+90 clockwise goes to (m.x, m.y), counter-clockwise to M.
    {"UvMaxXTurnedCW", With(Sheet("toleF", "uvMaxX"), "0", "Tole:f+180", "", "CW"), {2.5f, 3.3333f}, {0.0f, 3.0f}, 180.0f},
    {"UvMaxXTurnedCCW", With(Sheet("toleF", "uvMaxX"), "0", "Tole:f+180", "", "CCW"), {2.5f, 3.3333f}, {0.0f, 3.0f}, 180.0f},
    {"UvMaxTurned270", With(Sheet("toleF", "uvMax"), "0", "Tole:f+270", "", " CW "), {2.5f, 3.3333f}, {-3.0f, 0.0f}, 270.0f},
    {"UvMaxYTurnedCW180", With(Sheet("toleF", "uvMaxY"), "0", "Tole:f-180", "", "CW"), {2.5f, 3.3333f}, {-3.0f, 0.0f}, -180.0f},
    // Without a turning direction the alignment's own offset stays.
    {"NoTurningDirection", With(Sheet("toleF", "uvMaxX"), "0", "Tole:f+180"), {2.5f, 3.3333f}, {3.0f, 0.0f}, 180.0f},
    // A delivered mesh: s = 2 x |-1| / 0.5 and 1 / 0.25; M = 1 - s.
    {"TemplateUvMaxXY", Template("tole", "uvMaxXY"), {4.0f, 4.0f}, {-3.0f, -3.0f}, 0.0f},
    {"TemplateUvMaxYKeepsM", Template("tole", "uvMaxY"), {4.0f, 4.0f}, {0.0f, -3.0f}, 0.0f},
};

class TexturePlacementTable : public testing::TestWithParam<PlacementCase> {};

TEST_P(TexturePlacementTable, GivesTheScaleOffsetAndOrientation) {
    const PlacementCase& c = GetParam();
    const auto placed = Quorvel::ComputeTexturePlacement(c.input);
    EXPECT_NEAR(placed.scale.x, c.scale.x, 1e-3f);
    EXPECT_NEAR(placed.scale.y, c.scale.y, 1e-3f);
    EXPECT_NEAR(placed.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(placed.offset.y, c.offset.y, 1e-3f);
    EXPECT_NEAR(placed.orientation, c.orientation, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TexturePlacementTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(TexturePlacement, PatternRectangleCountsTheGapToItsFarCorner) {
    // An element 1.2 x 0.9 at (0.4, 0) inside a rectangle from (0, 0), 2.0 x 1.5: its far corner
    // is 0.4 short in x and 0.6 short in y: (g, f) = (-1, -2) repeats.
    TexturePlacementInput in = Sheet("tole", "extendMaxCentered");
    in.localPosition = Vector2(0.4f, 0.0f);
    in.patternRect = Engine::Rect(0.0f, 0.0f, 2.0f, 1.5f);
    const auto placed = Quorvel::ComputeTexturePlacement(in);
    // M = -(3, 3) - (-1, -2) = (-2, -1).
    EXPECT_NEAR(placed.maxOffset.x, -2.0f, 1e-4f);
    EXPECT_NEAR(placed.maxOffset.y, -1.0f, 1e-4f);
    EXPECT_NEAR(placed.offset.x, -1.0f, 1e-4f);
    EXPECT_NEAR(placed.offset.y, -0.5f, 1e-4f);

    // uvMaxY spans the rectangle instead of the element.
    in.alignment = "uvMaxY";
    EXPECT_NEAR(Quorvel::ComputeTexturePlacement(in).offset.y, -5.0f, 1e-4f);
}

TEST(TexturePlacement, OrientedQuarterTurnKeepsAFiniteScale) {
    const auto placed = Quorvel::ComputeTexturePlacement(With(Sheet("toleF", "uv"), "90"));
    EXPECT_TRUE(std::isfinite(placed.scale.x));
    EXPECT_NEAR(placed.scale.x, 2.5f, 1e-4f);
    EXPECT_NEAR(placed.rotationScale, 1.0f, 1e-6f);
}

TEST(TexturePlacement, EmptyOrientationKeepsTheMaterialsAndIgnoresTheModifier) {
    TexturePlacementInput in = With(Sheet("toleF", "uv"), "", "Tole:f+90");
    in.materialOrientation = 30.0f;
    const auto placed = Quorvel::ComputeTexturePlacement(in);
    EXPECT_FALSE(placed.orientationChanged);
    EXPECT_NEAR(placed.orientation, 30.0f, 1e-5f);
}

TEST(TexturePlacement, MatConfigModifierIsTheSecondWord) {
    EXPECT_EQ(Quorvel::MatConfigModifier("Tole:f+90"), "f+90");
    EXPECT_EQ(Quorvel::MatConfigModifier("Tole:=0:rainure"), "=0");
    EXPECT_EQ(Quorvel::MatConfigModifier("Tole"), "");
}

}  // namespace
