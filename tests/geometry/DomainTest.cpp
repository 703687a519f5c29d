#include "geometry/Domain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeometryTestScene.h"
#include "geometry/SerializableDomain.h"

namespace {

using Configuration::Domain;
using Configuration::DomainLimits;
using Configuration::ZoneOffsetData;
using Engine::SceneObject;
using Engine::Vector3;
using GeometryTest::FakeElementProperties;
using GeometryTest::MakeBoxObject;
using GeometryTest::Place;
using Quorvel::DynamicParameters::ObjectParameters;

using Strings = std::vector<std::string>;

// A left gate leaf in its product's plane. Stiles stand upright (their own y up), rails lie along
// the leaf with their own y axis running along it (a quarter turn about z), so their height is
// measured along their own x axis.
constexpr float kStileHalf = 0.04f;      // stile box x -0.04 .. 0.04
constexpr float kRailHalf = 0.05f;       // rail box x -0.05 .. 0.05
constexpr float kInteriorX = 1.0f;       // interior stile position
constexpr float kBottomY = 0.1f;
constexpr float kTopY = 1.1f;
constexpr float kDepth = 0.015f;         // z of the exterior stile

class DomainTest : public testing::Test {
protected:
    void SetUp() override {
        leaf = Engine::CreateObject("VgLeaf");
        exterior = Place(MakeBoxObject("VgMp", leaf, {-kStileHalf, 0, -0.02f}, {kStileHalf, 1.2f, 0.02f}), {0, 0, kDepth});
        interior = Place(MakeBoxObject("VgMb", leaf, {-kStileHalf, 0, -0.02f}, {kStileHalf, 1.2f, 0.02f}), {kInteriorX, 0, 0});
        bottom = Place(MakeBoxObject("VgTb", leaf, {-kRailHalf, 0, -0.02f}, {kRailHalf, 0.92f, 0.02f}), {kStileHalf, kBottomY, 0},
                       Vector3::one(), {0, 0, -90});
        top = Place(MakeBoxObject("VgTh", leaf, {-kRailHalf, 0, -0.02f}, {kRailHalf, 0.92f, 0.02f}), {kStileHalf, kTopY, 0},
                    Vector3::one(), {0, 0, -90});
        objects.Register("VgMp", exterior);
        objects.Register("VgMb", interior);
        objects.Register("VgTb", bottom);
        objects.Register("VgTh", top);
    }

    Engine::Runtime runtime;
    SceneObject* leaf = nullptr;
    SceneObject* exterior = nullptr;
    SceneObject* interior = nullptr;
    SceneObject* bottom = nullptr;
    SceneObject* top = nullptr;
    ObjectParameters objects;
    Domain field{"VgField", "VgTb", "VgMp", "VgTh", "VgMb"};
};

TEST_F(DomainTest, SidesAreRegisteredTopExteriorInteriorBottom) {
    EXPECT_EQ(field.reference, "VgField");
    EXPECT_EQ(field.contourElements.GetIDList(), (Strings{"top", "exterior", "interior", "bottom"}));
    EXPECT_EQ(field.contourElements.GetValuesList(), (Strings{"VgTh", "VgMp", "VgMb", "VgTb"}));
    field.AddDomainElement("top", "VgTih");
    EXPECT_EQ(field.GetDomainElement("top"), "VgTih");
    EXPECT_EQ(field.contourElements.GetIDList().size(), 4u);
    EXPECT_TRUE(field.HasContourElement("VgMb"));
    EXPECT_FALSE(field.HasContourElement("VgTh"));

    const Domain empty;
    EXPECT_TRUE(empty.reference.empty());
    EXPECT_TRUE(empty.contourElements.GetIDList().empty());
    const Domain named("D1");
    EXPECT_EQ(named.reference, "D1");
    EXPECT_TRUE(named.contourElements.GetIDList().empty());
}

TEST_F(DomainTest, RectangleOfALeafFieldLiesBetweenTheInnerFaces) {
    const Domain::ExtendedRect rect = field.GetDomainRect(objects);
    EXPECT_NEAR(rect.rect.x, kStileHalf, 1e-6f);
    EXPECT_NEAR(rect.rect.y, kBottomY + kRailHalf, 1e-6f);
    EXPECT_NEAR(rect.rect.width, (kInteriorX - kStileHalf) - kStileHalf, 1e-6f);
    EXPECT_NEAR(rect.rect.height, (kTopY - kRailHalf) - (kBottomY + kRailHalf), 1e-6f);
    EXPECT_FLOAT_EQ(rect.z, kDepth);
    EXPECT_TRUE(GeometryTest::Near(rect.position(), Vector3(rect.rect.x, rect.rect.y, kDepth)));
}

// A right leaf is the left one under a pivot mirrored along x; the rectangle is measured in the
// pivot's plane, so neither the mirror nor a scale of the pivot changes it.
TEST_F(DomainTest, RectangleIsMeasuredInTheMembersParent) {
    const Domain::ExtendedRect plain = field.GetDomainRect(objects);
    const DomainLimits plainLimits = field.GetDomainLimits(objects);
    for (const Vector3& pivotScale : {Vector3(-1, 1, 1), Vector3(2, 0.5f, 1), Vector3(-1, -1, 1)}) {
        SCOPED_TRACE(pivotScale.ToString());
        leaf->SetLocalScale(pivotScale);
        const Domain::ExtendedRect rect = field.GetDomainRect(objects);
        EXPECT_NEAR(rect.rect.x, plain.rect.x, 1e-6f);
        EXPECT_NEAR(rect.rect.y, plain.rect.y, 1e-6f);
        EXPECT_NEAR(rect.rect.width, plain.rect.width, 1e-6f);
        EXPECT_NEAR(rect.rect.height, plain.rect.height, 1e-6f);
        const DomainLimits limits = field.GetDomainLimits(objects);
        EXPECT_NEAR(limits.rect.y, plainLimits.rect.y, 1e-6f);
        EXPECT_NEAR(limits.rect.height, plainLimits.rect.height, 1e-6f);
        EXPECT_NEAR(limits.rect.width, plainLimits.rect.width, 1e-6f);
    }
}

TEST_F(DomainTest, BottomMemberCountsItsLargerHalfExtent) {
    auto* asymmetric = Place(MakeBoxObject("VgTb2", leaf, {-0.02f, 0, -0.02f}, {0.03f, 0.92f, 0.02f}), {kStileHalf, kBottomY, 0},
                             Vector3::one(), {0, 0, -90});
    objects.Register("VgTb", asymmetric);
    EXPECT_NEAR(field.GetDomainRect(objects).rect.y, kBottomY + 0.03f, 1e-6f);
    // The limits take the negative side of the box, without comparing.
    EXPECT_NEAR(field.GetDomainLimits(objects).rect.y, kBottomY + 0.02f, 1e-6f);
}

struct InteriorCase {
    const char* label;
    Vector3 scale;
    Vector3 euler;
    float rectFace;    // the inner face of the stile, relative to its position, as GetDomainRect measures it
    float limitsFace;  // the same for GetDomainLimits (min of the turned box only)
};

// Interior stile box x -0.02 .. 0.06: plain it spans -0.02 .. 0.06 around its position, mirrored
// or turned half about y it spans -0.06 .. 0.02.
class InteriorMemberTest : public DomainTest, public testing::WithParamInterface<InteriorCase> {};

TEST_P(InteriorMemberTest, WidthEndsAtTheFaceTowardsTheOpening) {
    const InteriorCase& c = GetParam();
    auto* stile = Place(MakeBoxObject("VgMb2", leaf, {-0.02f, 0, -0.02f}, {0.06f, 1.2f, 0.02f}), {kInteriorX, 0, 0}, c.scale, c.euler);
    objects.Register("VgMb", stile);
    EXPECT_NEAR(field.GetDomainRect(objects).rect.width, kInteriorX + c.rectFace - kStileHalf, 1e-6f);
    EXPECT_NEAR(field.GetDomainLimits(objects).rect.width, kInteriorX + c.limitsFace - kStileHalf, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Members, InteriorMemberTest,
                         testing::Values(InteriorCase{"plain", {1, 1, 1}, {0, 0, 0}, -0.02f, -0.02f},
                                         InteriorCase{"mirrored", {-1, 1, 1}, {0, 0, 0}, -0.06f, 0.02f},
                                         InteriorCase{"turnedHalfAboutY", {1, 1, 1}, {0, 180, 0}, -0.06f, 0.02f}),
                         [](const testing::TestParamInfo<InteriorCase>& info) { return std::string(info.param.label); });

TEST_F(DomainTest, RotatedExteriorMemberIsMeasuredOnItsTurnedFace) {
    // Turned half about y, the exterior stile's max x face (0.04) points to -x.
    exterior->SetLocalEulerAngles({0, 180, 0});
    EXPECT_NEAR(field.GetDomainRect(objects).rect.x, -kStileHalf, 1e-6f);
    // The limits ignore the turn.
    EXPECT_NEAR(field.GetDomainLimits(objects).rect.x, kStileHalf, 1e-6f);
}

TEST_F(DomainTest, LimitsOfALeafFieldCarryTheZoneOffsetsOfEachSide) {
    auto* exteriorProperties = exterior->AddComponent<FakeElementProperties>();
    exteriorProperties->offsets = {ZoneOffsetData(1, {0.1f, 0, 0}), ZoneOffsetData(3, {0, 0.2f, 0})};
    auto* topProperties = top->AddComponent<FakeElementProperties>();
    topProperties->offsets = {ZoneOffsetData(2, {0, -0.05f, 0})};

    const DomainLimits limits = field.GetDomainLimits(objects);
    EXPECT_NEAR(limits.rect.x, kStileHalf, 1e-6f);
    EXPECT_NEAR(limits.rect.y, kBottomY + kRailHalf, 1e-6f);
    EXPECT_NEAR(limits.rect.width, kInteriorX - kStileHalf - kStileHalf, 1e-6f);
    EXPECT_NEAR(limits.rect.height, (kTopY - kRailHalf) - (kBottomY + kRailHalf), 1e-6f);
    EXPECT_EQ(limits.exteriorOffsetData, exteriorProperties->offsets);
    EXPECT_EQ(limits.topOffsetData, topProperties->offsets);
    EXPECT_TRUE(limits.bottomOffsetData.empty());
    EXPECT_TRUE(limits.interiorOffsetData.empty());
}

struct MissingCase {
    const char* side;
    bool dropObject;  // true: the side names an element without object; false: the side is not set
};

class MissingSideTest : public DomainTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingSideTest, GivesTheZeroRectangleAndEmptyLimits) {
    const MissingCase& c = GetParam();
    exterior->AddComponent<FakeElementProperties>()->offsets = {ZoneOffsetData(1, {1, 0, 0})};
    if (c.dropObject)
        objects.Remove(field.GetDomainElement(c.side));
    else
        field.contourElements.Remove(c.side);

    const Domain::ExtendedRect rect = field.GetDomainRect(objects);
    EXPECT_EQ(rect.rect.x, 0.0f);
    EXPECT_EQ(rect.rect.y, 0.0f);
    EXPECT_EQ(rect.rect.width, 0.0f);
    EXPECT_EQ(rect.rect.height, 0.0f);
    EXPECT_EQ(rect.z, 0.0f);

    const DomainLimits limits = field.GetDomainLimits(objects);
    EXPECT_EQ(limits.rect.x, 0.0f);
    EXPECT_EQ(limits.rect.width, 0.0f);
    EXPECT_TRUE(limits.exteriorOffsetData.empty());
}

INSTANTIATE_TEST_SUITE_P(Sides, MissingSideTest,
                         testing::Values(MissingCase{"exterior", false}, MissingCase{"bottom", false}, MissingCase{"top", false},
                                         MissingCase{"interior", false}, MissingCase{"exterior", true}, MissingCase{"interior", true}));

TEST_F(DomainTest, StoredFormKeepsReferenceAndSideOrder) {
    field.AddDomainElement("extra", "VgTi");
    const Configuration::SerializableDomain stored = field.ConvertToSerializableClass();
    EXPECT_EQ(stored.reference, "VgField");
    EXPECT_EQ(stored.contourElements.idList, (Strings{"top", "exterior", "interior", "bottom", "extra"}));
    EXPECT_EQ(stored.contourElements.valuesList, (Strings{"VgTh", "VgMp", "VgMb", "VgTb", "VgTi"}));
    const Domain back = stored.ConvertToStandardClass();
    EXPECT_EQ(back.reference, field.reference);
    EXPECT_EQ(back.contourElements.GetIDList(), field.contourElements.GetIDList());
    EXPECT_EQ(back.contourElements.GetValuesList(), field.contourElements.GetValuesList());
}

}  // namespace
