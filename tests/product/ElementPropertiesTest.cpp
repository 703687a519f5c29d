#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "product/ElementProperties.h"
#include "ProductTestScene.h"

namespace {

using Configuration::ElementProperties;
using Dependency = Configuration::ElementProperties::Dependency;
using Configuration::ZoneOffsetData;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using ProductTest::MakeBox;
using ProductTest::Near;
using Quorvel::Tools::SizeTools;

// An element whose box runs from (0, 0, 0) to (2, 1, 0.1) and a fitting whose box runs from
// (-0.1, 0, 0) to (0.1, 0.3, 0.05): the anchor example of a handle set on the top of a rail.
class DependencyScene : public testing::Test {
protected:
    void SetUp() override {
        element = MakeBox("VgTh", nullptr, {0, 0, 0}, {2, 1, 0.1f});
        fitting = MakeBox("Cap", nullptr, {-0.1f, 0, 0}, {0.1f, 0.3f, 0.05f});
        properties = element->AddComponent<ElementProperties>();
    }

    // The dependency of the anchor example: bottom centre of the fitting on the top centre of the element.
    Dependency TopCentre(bool isParent = true) const {
        Dependency dependency(fitting, isParent, {0.5f, 1, -1}, Vector3::zero());
        dependency.localReference = {0.5f, 0, -1};
        return dependency;
    }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    SceneObject* element = nullptr;
    SceneObject* fitting = nullptr;
    ElementProperties* properties = nullptr;
};

// ---- the record ----

TEST(DependencyRecord, DefaultsLeaveEveryAxisOut) {
    const Dependency dependency;
    EXPECT_FALSE(dependency.dependency);
    EXPECT_FALSE(dependency.anchorReference);
    EXPECT_EQ(dependency.anchor, Vector3(-1, -1, -1));
    EXPECT_EQ(dependency.localReference, Vector3(-1, -1, -1));
    EXPECT_EQ(dependency.positionToAnchor, Vector3::zero());
    EXPECT_FALSE(dependency.positionToAnchorByReference);
    EXPECT_EQ(dependency.scalingModifier, Vector3(1, 1, 1));
    EXPECT_FALSE(dependency.isParent);
    EXPECT_FALSE(dependency.scaleWithParent);
}

TEST_F(DependencyScene, ConstructorsTakeAnOffsetOrAReferenceObject) {
    SceneObject* reference = Engine::CreateObject("Ref");
    const Dependency byOffset(fitting, true, {0, 1, 0}, Vector3(0.5f, 0, 0));
    EXPECT_EQ(byOffset.dependency.Get(), fitting);
    EXPECT_TRUE(byOffset.isParent);
    EXPECT_EQ(byOffset.anchor, Vector3(0, 1, 0));
    EXPECT_EQ(byOffset.positionToAnchor, Vector3(0.5f, 0, 0));
    EXPECT_FALSE(byOffset.positionToAnchorByReference);
    EXPECT_EQ(byOffset.localReference, Vector3(-1, -1, -1));
    EXPECT_EQ(byOffset.scalingModifier, Vector3(1, 1, 1));

    const Dependency byReference(fitting, false, {1, 0, 0}, reference);
    EXPECT_EQ(byReference.positionToAnchorByReference.Get(), reference);
    EXPECT_EQ(byReference.positionToAnchor, Vector3::zero());
    EXPECT_FALSE(byReference.isParent);
    EXPECT_EQ(byReference.localReference, Vector3(-1, -1, -1));
}

TEST_F(DependencyScene, ResetClearsDependentAnchorOffsetReferenceAndParenting) {
    Dependency dependency(fitting, true, {0, 1, 0}, element);
    dependency.positionToAnchor = {1, 1, 1};
    dependency.localReference = {0, 0, 0};
    dependency.scalingModifier = {-1, 1, 1};
    dependency.Reset();
    EXPECT_FALSE(dependency.dependency);
    EXPECT_EQ(dependency.anchor, Vector3(-1, -1, -1));
    EXPECT_EQ(dependency.positionToAnchor, Vector3::zero());
    EXPECT_FALSE(dependency.positionToAnchorByReference);
    EXPECT_FALSE(dependency.isParent);
    // The other settings stay as they were.
    EXPECT_EQ(dependency.localReference, Vector3(0, 0, 0));
    EXPECT_EQ(dependency.scalingModifier, Vector3(-1, 1, 1));
}

// ---- dependency positions ----

TEST_F(DependencyScene, AnchorExamplePutsTheFittingOnTheTopCentre) {
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, TopCentre()), {1, 1, 0}));
}

struct PositionCase {
    const char* label;
    Vector3 anchor;
    Vector3 localReference;
    Vector3 positionToAnchor;
    Vector3 expected;
};

class ParentedPositions : public DependencyScene, public testing::WithParamInterface<PositionCase> {};

TEST_P(ParentedPositions, CombineAnchorOwnReferenceAndOffsetPerAxis) {
    const PositionCase& c = GetParam();
    Dependency dependency(fitting, true, c.anchor, c.positionToAnchor);
    dependency.localReference = c.localReference;
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, dependency), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, ParentedPositions,
    testing::Values(PositionCase{"AllAxesLeftOut", {-1, -1, -1}, {-1, -1, -1}, {0.25f, 0.5f, 0}, {0.25f, 0.5f, 0}},
                    PositionCase{"BottomLeftCorner", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}},
                    PositionCase{"RightEdgeOutside", {1, 0.5f, -1}, {0, 0.5f, -1}, {0, 0, 0}, {2.1f, 0.35f, 0}},
                    PositionCase{"FrontFaceWithOffset", {0.5f, 0.5f, 1}, {-1, -1, 0}, {0, 0, 0.01f}, {1, 0.5f, 0.11f}},
                    PositionCase{"OnlyOwnReference", {-1, -1, -1}, {0.5f, 1, 0.5f}, {0, 0, 0}, {0, -0.3f, -0.025f}}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.label); });

TEST_F(DependencyScene, WithoutParentingOrAnchorReferenceTheFittingStaysOnThePivot) {
    Dependency dependency = TopCentre(false);
    dependency.positionToAnchor = {5, 5, 5};
    EXPECT_EQ(ElementProperties::GetDependencyPosition(element, dependency), Vector3::zero());
}

TEST_F(DependencyScene, AnchorReferenceGivesTheBoxAndTheOffsetFromTheElement) {
    element->SetLocalPosition({1, 0, 0});
    SceneObject* post = MakeBox("Post", nullptr, {0, 0, 0}, {0.2f, 3, 0.2f});
    post->SetLocalPosition({4, 0, 0});
    Dependency dependency(fitting, false, {0.5f, 1, -1}, Vector3(0, 0.01f, 0));
    dependency.anchorReference = post;
    dependency.localReference = {0.5f, 0, -1};
    // Offset (3, 0, 0) to the post, then the top centre of the post's box.
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, dependency), {3.1f, 3.01f, 0}));

    dependency.isParent = true;
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, dependency), {0.1f, 3.01f, 0}));

    dependency.anchor = {-1, -1, -1};
    dependency.localReference = {-1, -1, -1};
    dependency.isParent = false;
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, dependency), {3, 0.01f, 0}));
}

TEST_F(DependencyScene, ReferenceObjectPlacesByLocalPositionsTakingOnlyTheScaleSigns) {
    SceneObject* anchorPoint = Engine::CreateObject("AnchorPoint", element);
    anchorPoint->SetLocalPosition({0.5f, 0.2f, 0});
    SceneObject* marker = Engine::CreateObject("Marker", element);
    marker->SetLocalPosition({0.1f, 0.1f, 0.3f});
    fitting->SetLocalScale({-2, 3, 1});

    Dependency dependency(fitting, true, {0.5f, 1, -1}, marker);
    dependency.anchorReference = anchorPoint;
    dependency.localReference = {0.5f, 0, -1};
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, dependency), {0.6f, 0.1f, -0.3f}));
}

TEST_F(DependencyScene, NoParentGivesZero) {
    EXPECT_EQ(ElementProperties::GetDependencyPosition(nullptr, TopCentre()), Vector3::zero());
}

// ---- placing the dependent ----

TEST_F(DependencyScene, UpdateParentsAndPlacesTheFittingOnTheTurnedElement) {
    element->SetLocalPosition({3, 0.5f, 0});
    element->SetLocalEulerAngles({0, 90, 0});
    ElementProperties::UpdateDependencyTransform(element, TopCentre());
    EXPECT_EQ(fitting->GetParent(), element);
    EXPECT_TRUE(Near(fitting->GetPosition(), Vector3(3, 0.5f, 0) + Quaternion::Euler(0, 90, 0) * Vector3(1, 1, 0)));
    EXPECT_TRUE(Near(fitting->GetLocalPosition(), {1, 1, 0}));
    EXPECT_EQ(fitting->GetRotation(), element->GetRotation());
    EXPECT_TRUE(Near(SizeTools::GetSize(fitting, true), {0.2f, 0.3f, 0.05f}));
}

TEST_F(DependencyScene, FittingOnAStretchedElementKeepsItsOwnSize) {
    element->SetLocalScale({2, 1, 1});
    ElementProperties::UpdateDependencyTransform(element, TopCentre());
    // The top centre of the stretched box is at x = 2; the fitting is not stretched with it.
    EXPECT_TRUE(Near(fitting->GetPosition(), {2, 1, 0}));
    EXPECT_TRUE(Near(fitting->GetLocalScale(), {0.5f, 1, 1}));
    EXPECT_TRUE(Near(SizeTools::GetSize(fitting, true), {0.2f, 0.3f, 0.05f}));
}

struct InheritedScaleCase {
    const char* label;
    bool scaleWithParent;
    Vector3 localScale;
    Vector3 worldSize;
};

class InheritedScale : public DependencyScene, public testing::WithParamInterface<InheritedScaleCase> {};

TEST_P(InheritedScale, DecidesWhetherAChildFittingIsStretchedWithTheElement) {
    const InheritedScaleCase& c = GetParam();
    element->SetLocalScale({2, 1, 1});
    fitting->SetParent(element, false);
    Dependency dependency = TopCentre();
    dependency.scaleWithParent = c.scaleWithParent;
    ElementProperties::UpdateDependencyTransform(element, dependency);
    EXPECT_TRUE(Near(fitting->GetLocalScale(), c.localScale));
    EXPECT_TRUE(Near(SizeTools::GetSize(fitting, true), c.worldSize));
}

INSTANTIATE_TEST_SUITE_P(Settings, InheritedScale,
                         testing::Values(InheritedScaleCase{"OwnSize", false, {0.5f, 1, 1}, {0.2f, 0.3f, 0.05f}},
                                         InheritedScaleCase{"WithParent", true, {1, 1, 1}, {0.4f, 0.3f, 0.05f}}),
                         [](const testing::TestParamInfo<InheritedScaleCase>& info) { return std::string(info.param.label); });

TEST_F(DependencyScene, MirroredElementPutsTheFarAnchorOnTheMirroredSide) {
    // A right leaf member made by mirroring a left one: its box runs from 0 to -2 in the world.
    element->SetLocalPosition({5, 0, 0});
    element->SetLocalScale({-1, 1, 1});
    Dependency dependency(fitting, true, {1, 1, -1}, Vector3::zero());
    dependency.localReference = {0.5f, 0, -1};
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, dependency), {-2, 1, 0}));
    ElementProperties::UpdateDependencyTransform(element, dependency);
    EXPECT_TRUE(Near(fitting->GetPosition(), {3, 1, 0}));
    EXPECT_TRUE(Near(SizeTools::GetSize(fitting, true), {-0.2f, 0.3f, 0.05f}));
    EXPECT_TRUE(Near(fitting->GetLocalScale(), {1, 1, 1}));
}

TEST_F(DependencyScene, ScalingModifierMirrorsTheFittingEveryFrame) {
    Dependency dependency = TopCentre();
    dependency.scalingModifier = {-1, 1, 0};
    properties->dependencies.push_back(dependency);
    for (const Vector3& scaleBefore : {Vector3(1, 1, 1), Vector3(-1, -1, -1), Vector3(-1, 1, 1)}) {
        fitting->SetLocalScale(scaleBefore);
        runtime.Step(0.1f);
        EXPECT_TRUE(Near(fitting->GetLocalScale(), {-1, 1, 1}));
        EXPECT_TRUE(Near(SizeTools::GetSize(fitting, true), {-0.2f, 0.3f, 0.05f}));
    }
}

TEST_F(DependencyScene, EachFrameFollowsTheElementAndRemembersItsScale) {
    properties->dependencies.push_back(TopCentre());
    element->SetLocalScale({1.5f, 2, 1});
    runtime.Step(0.1f);
    EXPECT_TRUE(Near(fitting->GetPosition(), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(properties->previousScale, {1.5f, 2, 1}));

    element->SetLocalPosition({0, 0, 4});
    runtime.Step(0.1f);
    EXPECT_TRUE(Near(fitting->GetPosition(), {1.5f, 2, 4}));
}

TEST_F(DependencyScene, MissingDependentIsSkipped) {
    SceneObject* second = MakeBox("Second", nullptr, {0, 0, 0}, {1, 1, 1});
    properties->dependencies.push_back(Dependency());
    Dependency secondDependency(second, true, {1, 1, 1}, Vector3::zero());
    properties->dependencies.push_back(secondDependency);
    ElementProperties::UpdateDependencyTransforms(element);
    EXPECT_EQ(second->GetParent(), element);
    EXPECT_TRUE(Near(second->GetPosition(), {2, 1, 0.1f}));
    ElementProperties::UpdateDependencyTransforms(nullptr);
    ElementProperties::UpdateDependencyTransforms(fitting);
}

TEST_F(DependencyScene, HierarchyUpdateReachesInactiveElements) {
    SceneObject* master = Engine::CreateObject("Master");
    element->SetParent(master);
    SceneObject* other = MakeBox("VdTh", master, {0, 0, 0}, {1, 1, 1});
    other->SetLocalPosition({10, 0, 0});
    SceneObject* otherFitting = MakeBox("OtherCap", nullptr, {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    other->AddComponent<ElementProperties>()->dependencies.push_back(Dependency(otherFitting, true, {0, 1, 0}, Vector3::zero()));
    other->SetActive(false);
    properties->dependencies.push_back(TopCentre());

    ElementProperties::UpdateHierarchyDependencies(master);
    EXPECT_TRUE(Near(fitting->GetPosition(), {1, 1, 0}));
    EXPECT_EQ(otherFitting->GetParent(), other);
    EXPECT_TRUE(Near(otherFitting->GetPosition(), {10, 1, 0}));
}

TEST_F(DependencyScene, ResettingTheElementScalePlacesItsDependentsAgain) {
    properties->dependencies.push_back(TopCentre());
    element->SetLocalScale({3, 3, 3});
    SizeTools::ResetScale(element, false);
    EXPECT_TRUE(Near(fitting->GetPosition(), {1, 1, 0}));
    EXPECT_EQ(fitting->GetParent(), element);
}

TEST_F(DependencyScene, CopiedElementKeepsItsFittingInTheCopy) {
    properties->dependencies.push_back(TopCentre());
    SceneObject* outside = Engine::CreateObject("Outside");
    properties->dependencies[0].anchorReference = outside;
    ElementProperties::UpdateDependencyTransform(element, TopCentre());
    ASSERT_EQ(fitting->GetParent(), element);

    SceneObject* copy = Engine::Instantiate(element);
    const auto* copied = copy->GetComponent<ElementProperties>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->dependencies.size(), 1u);
    SceneObject* copiedFitting = copied->dependencies[0].dependency.Get();
    ASSERT_NE(copiedFitting, nullptr);
    EXPECT_NE(copiedFitting, fitting);
    EXPECT_EQ(copiedFitting->GetParent(), copy);
    EXPECT_EQ(copied->dependencies[0].anchorReference.Get(), outside);
}

// ---- queries ----

TEST_F(DependencyScene, DependenciesAreHandedOutAsACopy) {
    properties->dependencies.push_back(TopCentre());
    auto list = ElementProperties::GetDependencies(element);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 1u);
    (*list)[0].isParent = false;
    EXPECT_TRUE(properties->dependencies[0].isParent);
    EXPECT_FALSE(ElementProperties::GetDependencies(fitting).has_value());
    EXPECT_FALSE(ElementProperties::GetDependencies(nullptr).has_value());
}

TEST_F(DependencyScene, GetDependencyGivesTheStoredEntryAndRefusesOtherIndexes) {
    properties->dependencies.push_back(TopCentre());
    Dependency* stored = ElementProperties::GetDependency(element, 0);
    ASSERT_NE(stored, nullptr);
    stored->scaleWithParent = true;
    EXPECT_TRUE(properties->dependencies[0].scaleWithParent);
    EXPECT_THROW(ElementProperties::GetDependency(element, 1), std::out_of_range);
    EXPECT_THROW(ElementProperties::GetDependency(element, -1), std::out_of_range);
    EXPECT_EQ(ElementProperties::GetDependency(fitting, 0), nullptr);
    EXPECT_EQ(ElementProperties::GetDependency(nullptr, 0), nullptr);
}

TEST_F(DependencyScene, HasDependencyLooksForTheDependentObject) {
    properties->dependencies.push_back(TopCentre());
    SceneObject* stranger = Engine::CreateObject("Stranger");
    EXPECT_TRUE(ElementProperties::HasDependency(element, fitting));
    EXPECT_FALSE(ElementProperties::HasDependency(element, stranger));
    EXPECT_FALSE(ElementProperties::HasDependency(stranger, fitting));
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "HasDependency - parent or dependency is null"), 0);

    EXPECT_FALSE(ElementProperties::HasDependency(element, nullptr));
    EXPECT_FALSE(ElementProperties::HasDependency(nullptr, fitting));
    EXPECT_EQ(log.Count(Engine::Log::Level::Warning, "HasDependency - parent or dependency is null"), 2);
}

TEST_F(DependencyScene, IndexedPositionIsThePlainAnchorOnTheElementBox) {
    Dependency dependency = TopCentre();
    dependency.positionToAnchor = {0, 0.5f, 0};
    properties->dependencies.push_back(dependency);
    // No reference point and no left-out axes: z = 0.1 * -1.
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, 0), {1, 1.5f, -0.1f}));
    EXPECT_EQ(ElementProperties::GetDependencyPosition(element, 3), Vector3::zero());
    EXPECT_EQ(ElementProperties::GetDependencyPosition(fitting, 0), Vector3::zero());
    EXPECT_GE(log.CountContaining(Engine::Log::Level::Info, "VgTh"), 1);

    properties->dependencies[0].dependency.Reset();
    EXPECT_EQ(ElementProperties::GetDependencyPosition(element, 0), Vector3::zero());
}

TEST_F(DependencyScene, IndexedPositionByReferenceObjectIsWorldAnchorPlusLocalOffset) {
    element->SetLocalPosition({2, 0, 0});
    SceneObject* anchorPoint = Engine::CreateObject("AnchorPoint", element);
    anchorPoint->SetLocalPosition({0, 1, 0});
    SceneObject* marker = Engine::CreateObject("Marker");
    marker->SetLocalPosition({0.5f, 0, 0});
    Dependency dependency(fitting, false, {0, 0, 0}, marker);
    dependency.anchorReference = anchorPoint;
    properties->dependencies.push_back(dependency);
    EXPECT_TRUE(Near(ElementProperties::GetDependencyPosition(element, 0), {2.5f, 1, 0}));
}

TEST_F(DependencyScene, ActivePositionUsesTheReferenceBoxAndItsOffset) {
    element->SetLocalPosition({1, 0, 0});
    SceneObject* post = MakeBox("Post", nullptr, {0, 0, 0}, {0.2f, 3, 0.2f});
    post->SetLocalPosition({4, 0, 0});
    Dependency dependency(fitting, false, {0.5f, 1, 0}, Vector3(0, 0.1f, 0));
    dependency.anchorReference = post;
    EXPECT_TRUE(Near(ElementProperties::GetActiveDependencyPosition(element, dependency), {3.1f, 3.1f, 0}));
    dependency.isParent = true;
    EXPECT_TRUE(Near(ElementProperties::GetActiveDependencyPosition(element, dependency), {0.1f, 3.1f, 0}));
    dependency.anchorReference.Reset();
    EXPECT_TRUE(Near(ElementProperties::GetActiveDependencyPosition(element, dependency), {1, 1.1f, 0}));
    EXPECT_EQ(ElementProperties::GetActiveDependencyPosition(fitting, dependency), Vector3::zero());
    EXPECT_EQ(ElementProperties::GetActiveDependencyPosition(nullptr, dependency), Vector3::zero());
}

// ---- zone offsets ----

struct ZoneStep {
    int zone;
    Vector3 offset;
};

struct ZoneOffsetCase {
    const char* label;
    std::vector<ZoneStep> steps;
    std::vector<ZoneOffsetData> expected;
};

class ZoneOffsets : public DependencyScene, public testing::WithParamInterface<ZoneOffsetCase> {};

TEST_P(ZoneOffsets, AreSetReplacedAndRemovedByZone) {
    const ZoneOffsetCase& c = GetParam();
    for (const ZoneStep& step : c.steps) ElementProperties::SetZoneOffsetData(element, step.zone, step.offset);
    EXPECT_EQ(properties->zoneOffsetData, c.expected);
    EXPECT_EQ(properties->GetZoneOffsetData(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ZoneOffsets,
    testing::Values(ZoneOffsetCase{"Append", {{2, {0, 0.1f, 0}}, {0, {1, 0, 0}}}, {{2, {0, 0.1f, 0}}, {0, {1, 0, 0}}}},
                    ZoneOffsetCase{"ReplaceKeepsPlace", {{2, {0, 0.1f, 0}}, {0, {1, 0, 0}}, {2, {0, 0.3f, 0}}},
                                   {{2, {0, 0.3f, 0}}, {0, {1, 0, 0}}}},
                    ZoneOffsetCase{"ZeroRemoves", {{2, {0, 0.1f, 0}}, {0, {1, 0, 0}}, {2, {0, 0, 0}}}, {{0, {1, 0, 0}}}},
                    ZoneOffsetCase{"TinyCountsAsZero", {{2, {0, 0.1f, 0}}, {2, {0, 5e-6f, 0}}}, {}},
                    ZoneOffsetCase{"SmallButNotZeroStays", {{2, {0, 2e-5f, 0}}}, {{2, {0, 2e-5f, 0}}}},
                    ZoneOffsetCase{"ZeroForUnknownZoneChangesNothing", {{1, {0, 0, 1}}, {7, {0, 0, 0}}}, {{1, {0, 0, 1}}}},
                    ZoneOffsetCase{"NegativeZoneIsAZoneLikeAnyOther", {{-1, {1, 1, 1}}}, {{-1, {1, 1, 1}}}}),
    [](const testing::TestParamInfo<ZoneOffsetCase>& info) { return std::string(info.param.label); });

TEST_F(DependencyScene, SettingAnOffsetAddsTheComponentWhenMissing) {
    ElementProperties::SetZoneOffsetData(fitting, 3, {0, 0, 0});
    auto* added = fitting->GetComponent<ElementProperties>();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->zoneOffsetData.empty());
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Cap"), 1);

    ElementProperties::SetZoneOffsetData(fitting, 3, {0, 1, 0});
    EXPECT_EQ(fitting->GetComponents<ElementProperties>().size(), 1u);
    EXPECT_EQ(added->zoneOffsetData, (std::vector<ZoneOffsetData>{{3, {0, 1, 0}}}));
    ElementProperties::SetZoneOffsetData(nullptr, 3, {0, 1, 0});
}

TEST(ZoneOffsetRecord, StartsWithNoZoneAndNoOffset) {
    const ElementProperties::ZoneOffsetData data;
    EXPECT_EQ(data.zoneID, -1);
    EXPECT_EQ(data.offset, Vector3::zero());
    const ElementProperties::ZoneOffsetData given(4, {1, 2, 3});
    EXPECT_EQ(given.zoneID, 4);
    EXPECT_EQ(given.offset, Vector3(1, 2, 3));
}

}  // namespace
