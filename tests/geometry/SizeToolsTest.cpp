#include "geometry/SizeTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GeometryTestScene.h"
#include "geometry/MeshTools.h"
#include "platform/core/Log.h"

namespace {

using Engine::Vector3;
using GeometryTest::MakeBoxObject;
using GeometryTest::Near;
using GeometryTest::Place;
using Quorvel::Enums::Alignment;
using Quorvel::Enums::Axis;
using Quorvel::Enums::Reference;
using Quorvel::Tools::SizeTools;

class SizeToolsTest : public testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Log::Capture log;
};

struct MirrorCase {
    const char* label;
    Vector3 parentScale;
    Vector3 childScale;
    Vector3 expectedWithScale;
    Vector3 expectedWithoutScale;
};

// Mesh of the stile: x -0.05..0.05, y 0..2, z -0.02..0.02 (size 0.1, 2, 0.04).
class MirroredSizeTest : public SizeToolsTest, public testing::WithParamInterface<MirrorCase> {};

TEST_P(MirroredSizeTest, SizeCarriesTheWorldScaleOrItsSigns) {
    const MirrorCase& c = GetParam();
    auto* leaf = Place(Engine::CreateObject("Leaf"), Vector3(3, 0, 0), c.parentScale);
    auto* stile = Place(MakeBoxObject("VgMp", leaf, {-0.05f, 0, -0.02f}, {0.05f, 2, 0.02f}), Vector3(0.5f, 0, 0), c.childScale);
    EXPECT_TRUE(Near(SizeTools::GetSize(stile, true), c.expectedWithScale));
    EXPECT_TRUE(Near(SizeTools::GetSize(stile, false), c.expectedWithoutScale));
}

INSTANTIATE_TEST_SUITE_P(
    Mirrors, MirroredSizeTest,
    testing::Values(MirrorCase{"plain", {1, 1, 1}, {1, 1, 1}, {0.1f, 2, 0.04f}, {0.1f, 2, 0.04f}},
                    MirrorCase{"mirroredChild", {2, 1, 1}, {-1, 1, 1}, {-0.2f, 2, 0.04f}, {-0.1f, 2, 0.04f}},
                    MirrorCase{"mirroredParent", {-1, 0.5f, 1}, {1, 1, 1}, {-0.1f, 1, 0.04f}, {-0.1f, 2, 0.04f}},
                    MirrorCase{"doubleMirror", {-1, 1, 1}, {-3, 1, 1}, {0.3f, 2, 0.04f}, {0.1f, 2, 0.04f}},
                    MirrorCase{"mirroredOnTwoAxes", {1, -2, 1}, {1, 1, -0.5f}, {0.1f, -4, -0.02f}, {0.1f, -2, -0.04f}},
                    MirrorCase{"zeroScaleCountsPositive", {1, 1, 1}, {0, 1, 1}, {0, 2, 0.04f}, {0.1f, 2, 0.04f}}),
    [](const testing::TestParamInfo<MirrorCase>& info) { return std::string(info.param.label); });

TEST_F(SizeToolsTest, MirroredBoxHasMinAboveMax) {
    auto* leaf = Place(Engine::CreateObject("Leaf"), Vector3::zero(), {2, 1, 1});
    auto* stile = Place(MakeBoxObject("VgMb", leaf, {-0.05f, 0, -0.02f}, {0.15f, 2, 0.02f}), Vector3::zero(), {-1, 1, 1});
    const auto box = SizeTools::GetLocalSceneBounds(stile, true);
    EXPECT_TRUE(Near(box.center, Vector3(-0.1f, 1, 0)));
    EXPECT_TRUE(Near(box.size, Vector3(-0.4f, 2, 0.04f)));
    EXPECT_GT(box.GetMin().x, box.GetMax().x);
    EXPECT_NEAR(box.GetMin().x, 0.1f, 1e-6f);
    EXPECT_NEAR(box.GetMax().x, -0.3f, 1e-6f);

    const auto unscaled = SizeTools::GetLocalSceneBounds(stile, false);
    EXPECT_TRUE(Near(unscaled.GetMin(), Vector3(-0.05f, 0, -0.02f)));
    EXPECT_TRUE(Near(unscaled.GetMax(), Vector3(0.15f, 2, 0.02f)));
}

TEST_F(SizeToolsTest, WorldScaleIsTheProductOfLocalScalesWhateverTheRotations) {
    // A rail turned a quarter about z inside a leaf stretched along x: the scale of each own axis
    // is the product of the local scales, the turn does not exchange axes.
    auto* leaf = Place(Engine::CreateObject("Leaf"), Vector3::zero(), {2, 1, 1});
    auto* rail = Place(MakeBoxObject("VgTh", leaf, {-0.04f, 0, -0.02f}, {0.04f, 1, 0.02f}), {0, 1, 0}, {1, 1.5f, 1}, {0, 0, -90});
    EXPECT_TRUE(Near(SizeTools::GetScale(rail, false), Vector3(2, 1.5f, 1)));
    EXPECT_TRUE(Near(SizeTools::GetSize(rail, true), Vector3(0.16f, 1.5f, 0.04f)));
    EXPECT_TRUE(Near(SizeTools::GetHierarchyScale(rail), Vector3(2, 1, 1)));
}

TEST_F(SizeToolsTest, MissingObjectOrMeshMeasuresZero) {
    EXPECT_EQ(SizeTools::GetSize(nullptr, true), Vector3::zero());
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning, "Requesting size of null object - return size zero"));
    auto* empty = Place(Engine::CreateObject("Empty"), Vector3::zero(), {2, 2, 2});
    empty->AddComponent<Engine::MeshHolder>();
    EXPECT_EQ(SizeTools::GetSize(empty, true), Vector3::zero());
    EXPECT_EQ(SizeTools::GetLocalSceneBounds(empty, true).size, Vector3::zero());
    EXPECT_EQ(SizeTools::GetLocalCenter(empty), Vector3::zero());
    EXPECT_EQ(SizeTools::GetLocalSceneBounds(nullptr, true).center, Vector3::zero());
}

TEST_F(SizeToolsTest, UniqueMeshIsMeasuredOnItsVerticesAndTheStoredBoxStaysUntilThen) {
    auto* panel = MakeBoxObject("Panel", nullptr, {0, 0, 0}, {1, 1, 0.02f});
    auto mesh = Quorvel::Tools::MeshTools::GetMesh(panel, true);
    std::vector<Vector3> moved = mesh->GetVertices();
    for (Vector3& v : moved) v.x *= 2;
    mesh->SetVertices(moved);
    EXPECT_TRUE(Near(SizeTools::GetLocalSceneBounds(panel, false).size, Vector3(1, 1, 0.02f)));
    EXPECT_TRUE(Near(SizeTools::GetSize(panel, false), Vector3(2, 1, 0.02f)));
    EXPECT_TRUE(Near(SizeTools::GetLocalSceneBounds(panel, false).size, Vector3(2, 1, 0.02f)));
}

TEST_F(SizeToolsTest, OriginalMeshKeepsItsStoredBox) {
    auto* panel = MakeBoxObject("Panel", nullptr, {0, 0, 0}, {1, 1, 0.02f});
    auto mesh = Quorvel::Tools::MeshTools::GetMesh(panel, false);
    std::vector<Vector3> moved = mesh->GetVertices();
    for (Vector3& v : moved) v.x *= 2;
    mesh->SetVertices(moved);
    EXPECT_TRUE(Near(SizeTools::GetSize(panel, false), Vector3(1, 1, 0.02f)));
}

TEST_F(SizeToolsTest, ScalesLocalWorldAndInherited) {
    auto* gate = Place(Engine::CreateObject("Gate"), Vector3::zero(), {2, 1, 4});
    auto* leaf = Place(Engine::CreateObject("Leaf", gate), Vector3::zero(), {-1, 3, 0.5f});
    auto* bar = Place(Engine::CreateObject("Bar", leaf), Vector3::zero(), {0.5f, 2, 1});
    EXPECT_EQ(SizeTools::GetScale(bar, true), Vector3(0.5f, 2, 1));
    EXPECT_TRUE(Near(SizeTools::GetScale(bar, false), Vector3(-1, 6, 2)));
    EXPECT_TRUE(Near(SizeTools::GetHierarchyScale(bar), Vector3(-2, 3, 2)));
    EXPECT_TRUE(Near(SizeTools::ConvertGlobalToLocalScale(bar, Vector3(1, 1, 1)), Vector3(-0.5f, 1.0f / 3.0f, 0.5f)));

    EXPECT_EQ(SizeTools::GetScale(nullptr, false), Vector3::one());
    EXPECT_EQ(log.Lines().back().level, Engine::Log::Level::Warning);
}

TEST_F(SizeToolsTest, SetScaleTurnsZerosIntoOnesAndConvertsWorldScales) {
    auto* leaf = Place(Engine::CreateObject("Leaf"), Vector3::zero(), {2, -1, 1});
    auto* bar = Engine::CreateObject("Bar", leaf);
    SizeTools::SetScale(bar, Vector3(0, 3, 0.5f), true);
    EXPECT_EQ(bar->GetLocalScale(), Vector3(1, 3, 0.5f));
    SizeTools::SetScale(bar, Vector3(4, 0, 2), false);
    EXPECT_TRUE(Near(bar->GetLocalScale(), Vector3(2, -1, 2)));
    EXPECT_TRUE(Near(SizeTools::GetScale(bar, false), Vector3(4, 1, 2)));
}

TEST_F(SizeToolsTest, ResetScaleLocallyOrInTheWorldAndRepositionsDependents) {
    auto* leaf = Place(Engine::CreateObject("Leaf"), Vector3::zero(), {2, -4, 1});
    auto* bar = Place(Engine::CreateObject("Bar", leaf), Vector3::zero(), {3, 3, 3});
    auto* properties = bar->AddComponent<GeometryTest::FakeElementProperties>();

    SizeTools::ResetScale(bar);
    EXPECT_EQ(bar->GetLocalScale(), Vector3::one());
    EXPECT_EQ(properties->dependencyUpdates, 0);

    SizeTools::ResetScale(bar, false);
    EXPECT_TRUE(Near(bar->GetLocalScale(), Vector3(0.5f, -0.25f, 1)));
    EXPECT_TRUE(Near(SizeTools::GetScale(bar, false), Vector3::one()));
    EXPECT_EQ(properties->dependencyUpdates, 1);

    SizeTools::ResetScale(bar, true);
    EXPECT_EQ(bar->GetLocalScale(), Vector3::one());
    EXPECT_EQ(properties->dependencyUpdates, 2);
}

TEST_F(SizeToolsTest, SetSizeWithZeroComponentsKeepsThoseAxesAtScaleOne) {
    auto* parent = Engine::CreateObject("Parent");
    auto* cube = MakeBoxObject("Cube", parent, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    cube->SetLocalScale({7, 7, 7});
    SizeTools::SetSize(cube, Vector3(0, 2, 0));
    EXPECT_EQ(cube->GetLocalScale(), Vector3(1, 2, 1));
}

TEST_F(SizeToolsTest, AbsoluteSizeUnderNestedScalesGivesThatWorldSize) {
    auto* gate = Place(Engine::CreateObject("Gate"), Vector3::zero(), {2, 1, 1});
    auto* leaf = Place(Engine::CreateObject("Leaf", gate), Vector3::zero(), {1, -0.5f, 4});
    auto* panel = MakeBoxObject("Panel", leaf, {0, 0, 0}, {0.5f, 1, 0.25f});

    SizeTools::SetSize(panel, Vector3(1.2f, 0.9f, 0.02f), true);
    EXPECT_TRUE(Near(SizeTools::GetSize(panel, true), Vector3(1.2f, 0.9f, 0.02f)));
    EXPECT_TRUE(Near(panel->GetLocalScale(), Vector3(1.2f, -1.8f, 0.02f)));

    SizeTools::SetSize(panel, Vector3(1.2f, 0.9f, 0.02f), false);
    EXPECT_TRUE(Near(panel->GetLocalScale(), Vector3(2.4f, 0.9f, 0.08f)));

    SizeTools::SetSize(panel, Axis::Y, 3.0f);
    EXPECT_TRUE(Near(SizeTools::GetSize(panel, true), Vector3(2.4f, 3, 0.08f)));
}

TEST_F(SizeToolsTest, SizingBackToItsOwnSizeKeepsAMirror) {
    auto* leaf = Place(Engine::CreateObject("Leaf"), Vector3::zero(), {1.5f, 1, 1});
    auto* stile = Place(MakeBoxObject("VgMb", leaf, {-0.05f, 0, 0}, {0.05f, 2, 0.04f}), Vector3::zero(), {-2, 1, 1});
    SizeTools::SetSize(stile, SizeTools::GetSize(stile, true));
    EXPECT_TRUE(Near(stile->GetLocalScale(), Vector3(-2, 1, 1)));
    SizeTools::SetSize(stile, SizeTools::GetSize(stile, false));
    EXPECT_TRUE(Near(SizeTools::GetSize(stile, true), Vector3(-0.1f, 2, 0.04f)));
}

TEST_F(SizeToolsTest, SetSizeWithoutMeshDividesByOne) {
    auto* empty = Engine::CreateObject("Empty");
    SizeTools::SetSize(empty, Vector3(3, 0, 2), true);
    EXPECT_EQ(empty->GetLocalScale(), Vector3(3, 1, 2));
    SizeTools::SetSize(nullptr, Axis::X, 1.0f);  // nothing to size, nothing happens
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SizeToolsTest, LocalCenterIsTheUnscaledStoredCentre) {
    auto* bar = Place(MakeBoxObject("Bar", nullptr, {0, -1, 0}, {2, 3, 1}), Vector3(5, 5, 5), {-3, 2, 2});
    EXPECT_TRUE(Near(SizeTools::GetLocalCenter(bar), Vector3(1, 1, 0.5f)));
}

struct AlignmentCase {
    Alignment alignment;
    float adjustedValue;  // minus the reference coordinate on the member's axis
    float extent;         // |reference coordinate|
};

// Target box: min (-0.1, -0.2, -0.05), max (0.3, 0.6, 0.15), centre (0.1, 0.2, 0.05).
class AlignmentTableTest : public SizeToolsTest, public testing::WithParamInterface<AlignmentCase> {};

TEST_P(AlignmentTableTest, AdjustedValueAndExtentOfEachMember) {
    const AlignmentCase& c = GetParam();
    auto* target = MakeBoxObject("Target", nullptr, {-0.1f, -0.2f, -0.05f}, {0.3f, 0.6f, 0.15f});
    EXPECT_NEAR(SizeTools::GetAdjustedValue(target, c.alignment), c.adjustedValue, 1e-6f);
    EXPECT_NEAR(SizeTools::GetAdjustedValue(target, c.alignment, false), c.adjustedValue, 1e-6f);
    EXPECT_NEAR(SizeTools::GetExtentFromPivot(target, c.alignment), c.extent, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Members, AlignmentTableTest,
                         testing::Values(AlignmentCase{Alignment::xLeft, 0.1f, 0.1f}, AlignmentCase{Alignment::xCenter, -0.1f, 0.1f},
                                         AlignmentCase{Alignment::xRight, -0.3f, 0.3f}, AlignmentCase{Alignment::OnTheSpot, 0, 0},
                                         AlignmentCase{Alignment::yTop, -0.6f, 0.6f}, AlignmentCase{Alignment::yMiddle, -0.2f, 0.2f},
                                         AlignmentCase{Alignment::yBottom, 0.2f, 0.2f}, AlignmentCase{Alignment::zFront, -0.15f, 0.15f},
                                         AlignmentCase{Alignment::zBack, 0.05f, 0.05f}, AlignmentCase{Alignment::zMiddle, -0.05f, 0.05f},
                                         AlignmentCase{Alignment::xSize, 0, 0}, AlignmentCase{Alignment::ySize, 0, 0},
                                         AlignmentCase{Alignment::zSize, 0, 0}));

TEST_F(SizeToolsTest, OnTheSpotExtentIsLogged) {
    auto* target = MakeBoxObject("Target", nullptr, {-1, -1, -1}, {1, 1, 1});
    EXPECT_EQ(SizeTools::GetExtentFromPivot(target, Alignment::OnTheSpot), 0.0f);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Info, "OnTheSpot"));
    EXPECT_EQ(SizeTools::GetAdjustedValue(target, Alignment::OnTheSpot), 0.0f);
    EXPECT_EQ(SizeTools::GetAdjustedValue(nullptr, Alignment::xLeft), 0.0f);
    EXPECT_EQ(SizeTools::GetAdjustedPosition(nullptr, Vector3(1, 2, 3), Alignment::xLeft), Vector3(1, 2, 3));
}

TEST_F(SizeToolsTest, AlignmentOnAMirroredTargetUsesTheSwappedFaces) {
    auto* target = Place(MakeBoxObject("Target", nullptr, {-0.1f, 0, 0}, {0.3f, 1, 1}), Vector3::zero(), {-1, 1, 1});
    // Scaled box: x from 0.1 (min) to -0.3 (max).
    EXPECT_NEAR(SizeTools::GetAdjustedValue(target, Alignment::xLeft), -0.1f, 1e-6f);
    EXPECT_NEAR(SizeTools::GetAdjustedValue(target, Alignment::xRight), 0.3f, 1e-6f);
    EXPECT_NEAR(SizeTools::GetExtentFromPivot(target, Alignment::xLeft), 0.1f, 1e-6f);
    EXPECT_NEAR(SizeTools::GetExtentFromPivot(target, Alignment::xRight), 0.3f, 1e-6f);
}

TEST_F(SizeToolsTest, OffsetTurnsWithTheWorldOrTheLocalRotation) {
    // The target is turned a half turn about z by its parent and a quarter turn by itself.
    auto* frame = Place(Engine::CreateObject("Frame"), Vector3::zero(), Vector3::one(), {0, 0, 90});
    auto* target = Place(MakeBoxObject("Target", frame, {-0.1f, -0.2f, 0}, {0.3f, 0.6f, 0.1f}), Vector3::zero(), Vector3::one(), {0, 0, 90});

    // xRight: offset (-0.3, 0, 0); a quarter turn about z takes it to (0, -0.3, 0), a half turn to (0.3, 0, 0).
    EXPECT_NEAR(SizeTools::GetAdjustedValue(target, Alignment::xRight, false), 0.0f, 1e-6f);
    EXPECT_NEAR(SizeTools::GetAdjustedValue(target, Alignment::xRight, true), 0.3f, 1e-6f);
    EXPECT_TRUE(Near(SizeTools::GetAdjustedPosition(target, Vector3(1, 1, 1), Alignment::xRight, false), Vector3(1, 0.7f, 1)));
    EXPECT_TRUE(Near(SizeTools::GetAdjustedPosition(target, Vector3(1, 1, 1), Alignment::xRight), Vector3(1.3f, 1, 1)));
    // The extent never turns.
    EXPECT_NEAR(SizeTools::GetExtentFromPivot(target, Alignment::xRight, true), 0.3f, 1e-6f);
    EXPECT_NEAR(SizeTools::GetExtentFromPivot(target, Alignment::yBottom, false), 0.2f, 1e-6f);
}

struct TemplateShiftCase {
    Alignment alignment;
    Vector3 expected;
};

// Template box (scaled by 2 on x): x from -0.2 to 0.6, y from -0.2 to 0.6, z 0..1; raw (1, 1, 1).
class TemplateShiftTest : public SizeToolsTest, public testing::WithParamInterface<TemplateShiftCase> {};

TEST_P(TemplateShiftTest, OnlyXAndYMembersShift) {
    auto* templateObject = Place(MakeBoxObject("Post", nullptr, {-0.1f, -0.2f, 0}, {0.3f, 0.6f, 1}), Vector3(9, 9, 9), {2, 1, 1});
    EXPECT_TRUE(Near(SizeTools::GetAdjustedPosition(Vector3(1, 1, 1), GetParam().alignment, templateObject), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Members, TemplateShiftTest,
                         testing::Values(TemplateShiftCase{Alignment::xLeft, {1.2f, 1, 1}}, TemplateShiftCase{Alignment::xCenter, {0.8f, 1, 1}},
                                         TemplateShiftCase{Alignment::xRight, {0.4f, 1, 1}}, TemplateShiftCase{Alignment::yTop, {1, 0.4f, 1}},
                                         TemplateShiftCase{Alignment::yMiddle, {1, 0.8f, 1}}, TemplateShiftCase{Alignment::yBottom, {1, 1.2f, 1}},
                                         TemplateShiftCase{Alignment::zFront, {1, 1, 1}}, TemplateShiftCase{Alignment::zBack, {1, 1, 1}},
                                         TemplateShiftCase{Alignment::OnTheSpot, {1, 1, 1}}, TemplateShiftCase{Alignment::xSize, {1, 1, 1}}));

struct AdjustSizeCase {
    Reference reference;
    Vector3 expected;
};

// Reference box (mirrored on x): x from 0.1 to -0.3 (centre -0.1, size -0.4), y from -0.2 to 0.6.
class AdjustSizeTest : public SizeToolsTest, public testing::WithParamInterface<AdjustSizeCase> {};

TEST_P(AdjustSizeTest, OneComponentLosesAnAbsoluteCoordinate) {
    auto* reference = Place(MakeBoxObject("Post", nullptr, {-0.1f, -0.2f, 0}, {0.3f, 0.6f, 1}), Vector3::zero(), {-1, 1, 1});
    EXPECT_TRUE(Near(SizeTools::AdjustSize(Vector3(2, 2, 2), reference, GetParam().reference), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Members, AdjustSizeTest,
                         testing::Values(AdjustSizeCase{Reference::xLeft, {1.9f, 2, 2}}, AdjustSizeCase{Reference::xCenter, {1.9f, 2, 2}},
                                         AdjustSizeCase{Reference::xRight, {1.7f, 2, 2}}, AdjustSizeCase{Reference::xSize, {1.6f, 2, 2}},
                                         AdjustSizeCase{Reference::yTop, {2, 1.4f, 2}}, AdjustSizeCase{Reference::yMiddle, {2, 1.8f, 2}},
                                         AdjustSizeCase{Reference::yBottom, {2, 1.8f, 2}}, AdjustSizeCase{Reference::ySize, {2, 1.2f, 2}},
                                         AdjustSizeCase{Reference::zFront, {2, 2, 2}}, AdjustSizeCase{Reference::zSize, {2, 2, 2}},
                                         AdjustSizeCase{Reference::OnTheSpot, {2, 2, 2}}));

struct FlatMeshCase {
    const char* label;
    Vector3 meshMax;  // the mesh runs from (0, 0, 0) to here
    Vector3 newSize;
    bool isAbsolute;
    Vector3 expectedScale;
    std::vector<const char*> warnedAxes;
};

void PrintTo(const FlatMeshCase& c, std::ostream* os) { *os << c.label; }

// A mesh without extent on some axis, under a parent scaled (2, 1, 1), starting at local scale 3.
class FlatMeshSizeTest : public SizeToolsTest, public testing::WithParamInterface<FlatMeshCase> {};

TEST_P(FlatMeshSizeTest, FlatAxisKeepsItsScaleAndTheOthersAreSized) {
    const FlatMeshCase& c = GetParam();
    auto* parent = Place(Engine::CreateObject("Leaf"), Vector3::zero(), {2, 1, 1});
    auto* flat = Place(MakeBoxObject("Flat", parent, {0, 0, 0}, c.meshMax), Vector3::zero(), {3, 3, 3});
    SizeTools::SetSize(flat, c.newSize, c.isAbsolute);
    for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(std::isfinite(flat->GetLocalScale()[axis])) << axis;
    EXPECT_TRUE(Near(flat->GetLocalScale(), c.expectedScale));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "Setting size of Flat"), static_cast<int>(c.warnedAxes.size()));
    for (const char* axis : c.warnedAxes)
        EXPECT_TRUE(log.Has(Engine::Log::Level::Warning,
                            std::string("Setting size of Flat - its mesh has no extent on ") + axis + ", scale kept on that axis"))
            << axis;
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, FlatMeshSizeTest,
    testing::Values(FlatMeshCase{"absolute", {1, 0.5f, 0}, {1, 1, 0.5f}, true, {0.5f, 2, 3}, {"z"}},
                    FlatMeshCase{"relative", {1, 0.5f, 0}, {1, 1, 0.5f}, false, {1, 2, 3}, {"z"}},
                    FlatMeshCase{"noSizeAskedOnTheFlatAxis", {1, 0.5f, 0}, {1, 1, 0}, true, {0.5f, 2, 3}, {}},
                    FlatMeshCase{"flatOnTwoAxes", {1, 0, 0}, {4, 1, 0.5f}, true, {2, 3, 3}, {"y", "z"}},
                    FlatMeshCase{"mirroredSizeOnTheOthers", {0, 0.5f, 1}, {2, -1, 1}, true, {3, -2, 1}, {"x"}}),
    [](const testing::TestParamInfo<FlatMeshCase>& info) { return std::string(info.param.label); });

TEST_F(SizeToolsTest, OneAxisOfAFlatMeshIsRefusedOnlyOnThatAxis) {
    auto* flat = Place(MakeBoxObject("Flat", nullptr, {0, 0, 0}, {1, 1, 0}), Vector3::zero(), {2, 2, 2});
    SizeTools::SetSize(flat, Axis::Z, 0.5f);
    EXPECT_EQ(flat->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "Setting size of Flat"), 1);
    log.Clear();
    // The other axes are sized as usual, the flat one (asked for its zero size) silently kept.
    SizeTools::SetSize(flat, Axis::X, 3.0f);
    EXPECT_TRUE(Near(flat->GetLocalScale(), Vector3(3, 2, 2)));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SizeToolsTest, ZeroScaleOnOrAboveTheObjectKeepsItsScaleOnThatAxis) {
    // Own scale 0 on x (the scale above is 0/0 there) and a parent of scale 0 on y: neither axis can
    // be sized, z can.
    auto* parent = Place(Engine::CreateObject("Leaf"), Vector3::zero(), {1, 0, 1});
    auto* board = Place(MakeBoxObject("Board", parent, {0, 0, 0}, {1, 1, 1}), Vector3::zero(), {0, 2, 2});
    SizeTools::SetSize(board, Vector3(2, 2, 0.5f), true);
    const Vector3 scale = board->GetLocalScale();
    for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(std::isfinite(scale[axis])) << axis;
    EXPECT_TRUE(Near(scale, Vector3(0, 2, 0.5f)));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning,
                        "Setting size of Board - the scale above it on x is unknown or 0, scale kept on that axis"));
    EXPECT_TRUE(log.Has(Engine::Log::Level::Warning,
                        "Setting size of Board - the scale above it on y is unknown or 0, scale kept on that axis"));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "Setting size of Board"), 2);
}

struct AlignmentNameCase {
    Alignment alignment;
    Reference reference;
    int value;
    const char* name;
};

void PrintTo(const AlignmentNameCase& c, std::ostream* os) { *os << c.name; }

// The fixed table of members: the catalogue's formulas name them by these texts.
class AlignmentNamesTest : public testing::TestWithParam<AlignmentNameCase> {};

TEST_P(AlignmentNamesTest, NameAndNumberOfEachMember) {
    const AlignmentNameCase& c = GetParam();
    EXPECT_EQ(static_cast<int>(c.alignment), c.value);
    EXPECT_EQ(static_cast<int>(c.reference), c.value);
    EXPECT_EQ(Quorvel::Enums::GetAlignmentName(static_cast<Alignment>(c.value)), c.name);
    EXPECT_EQ(Quorvel::Enums::ParseAlignmentName(c.name), c.alignment);
}

INSTANTIATE_TEST_SUITE_P(
    Members, AlignmentNamesTest,
    testing::Values(AlignmentNameCase{Alignment::xLeft, Reference::xLeft, 0, "xLeft"},
                    AlignmentNameCase{Alignment::xCenter, Reference::xCenter, 1, "xCenter"},
                    AlignmentNameCase{Alignment::xRight, Reference::xRight, 2, "xRight"},
                    AlignmentNameCase{Alignment::OnTheSpot, Reference::OnTheSpot, 3, "OnTheSpot"},
                    AlignmentNameCase{Alignment::yTop, Reference::yTop, 4, "yTop"},
                    AlignmentNameCase{Alignment::yMiddle, Reference::yMiddle, 5, "yMiddle"},
                    AlignmentNameCase{Alignment::yBottom, Reference::yBottom, 6, "yBottom"},
                    AlignmentNameCase{Alignment::zFront, Reference::zFront, 7, "zFront"},
                    AlignmentNameCase{Alignment::zBack, Reference::zBack, 8, "zBack"},
                    AlignmentNameCase{Alignment::zMiddle, Reference::zMiddle, 9, "zMiddle"},
                    AlignmentNameCase{Alignment::xSize, Reference::xSize, 10, "xSize"},
                    AlignmentNameCase{Alignment::ySize, Reference::ySize, 11, "ySize"},
                    AlignmentNameCase{Alignment::zSize, Reference::zSize, 12, "zSize"}),
    [](const testing::TestParamInfo<AlignmentNameCase>& info) { return std::string(info.param.name); });

TEST(AlignmentNamesTest, OtherTextsAndNumbersNameNoMember) {
    for (const char* text : {"xleft", "XLeft", "xLeft ", " xLeft", "4", "", "Left", "xLeftx"})
        EXPECT_FALSE(Quorvel::Enums::ParseAlignmentName(text).has_value()) << "'" << text << "'";
    EXPECT_EQ(Quorvel::Enums::GetAlignmentName(static_cast<Alignment>(13)), "");
    EXPECT_EQ(Quorvel::Enums::GetAlignmentName(static_cast<Alignment>(-1)), "");
}

}  // namespace
