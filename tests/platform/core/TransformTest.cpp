// Transforms of scene objects: world values through rotated, scaled and mirrored parents, keeping
// placement when reparenting, round trips between spaces, and the cached world matrices.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "platform/core/Runtime.h"
#include "support/Near.h"

using namespace Engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.05f) << actual.ToString() << " vs " << expected.ToString();
}

void ExpectSameMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

struct Placement {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

void Place(SceneObject* object, const Placement& p) {
    object->SetLocalPosition(p.position);
    object->SetLocalEulerAngles(p.euler);
    object->SetLocalScale(p.scale);
}

struct ReparentCase {
    const char* name;
    Placement parent;
    Placement child;  // as a root object, before it moves under the parent
    bool representable;  // false: the parent's scale shears the child, only its position can stay
};

void PrintTo(const ReparentCase& c, std::ostream* out) { *out << c.name; }

class Reparent : public testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, KeepingWorldPlacementKeepsTheWorldMatrix) {
    const ReparentCase& c = GetParam();
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    Place(parent, c.parent);
    SceneObject* child = CreateObject("Child");
    Place(child, c.child);
    const Matrix4x4 before = child->GetLocalToWorldMatrix();

    child->SetParent(parent, true);
    ASSERT_EQ(child->GetParent(), parent);
    ExpectNear(child->GetPosition(), c.child.position);
    if (c.representable) {
        ExpectSameMatrix(child->GetLocalToWorldMatrix(), before);
        for (const Vector3 p : {Vector3(1, 0, 0), Vector3(0.5f, -2, 3), Vector3(-1, 1, -1)})
            ExpectNear(child->TransformPoint(p), before.MultiplyPoint3x4(p));
        // And back to the root: the world matrix is kept again.
        const Matrix4x4 underParent = child->GetLocalToWorldMatrix();
        child->SetParent(nullptr, true);
        ExpectSameMatrix(child->GetLocalToWorldMatrix(), underParent);
    } else {
        // The nearest reading: the world rotation stays what it was.
        ExpectSameRotation(child->GetRotation(), Quaternion::Euler(c.child.euler));
    }
}

TEST_P(Reparent, KeepingLocalValuesPlacesTheChildRelativeToTheParent) {
    const ReparentCase& c = GetParam();
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    Place(parent, c.parent);
    SceneObject* child = CreateObject("Child");
    Place(child, c.child);
    const Matrix4x4 local = child->GetLocalToWorldMatrix();

    child->SetParent(parent, false);
    ExpectNear(child->GetLocalPosition(), c.child.position, 1e-6f);
    ExpectNear(child->GetLocalScale(), c.child.scale, 1e-6f);
    ExpectSameMatrix(child->GetLocalToWorldMatrix(), parent->GetLocalToWorldMatrix() * local);
}

INSTANTIATE_TEST_SUITE_P(
    Parents, Reparent,
    testing::Values(
        ReparentCase{"Rotated", {{1, 2, 3}, {10, 45, 0}, {1, 1, 1}}, {{4, -1, 2}, {20, 0, 30}, {1, 1, 1}}, true},
        ReparentCase{"UniformlyScaled", {{-3, 0, 1}, {0, 60, 15}, {2, 2, 2}}, {{1, 1, 1}, {5, 10, 15}, {1, 3, 1}}, true},
        ReparentCase{"Mirrored", {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}}, {{2, 0, 1}, {0, 30, 0}, {1, 1, 1}}, true},
        ReparentCase{"MirroredAndRotated", {{1, 0, -2}, {0, 90, 0}, {-1, 1, 1}}, {{0, 1, 3}, {15, 25, 35}, {1, 1, 1}}, true},
        ReparentCase{"MirroredChildUnderRotated", {{0, 2, 0}, {30, 0, 45}, {1, 1, 1}}, {{1, 1, 1}, {0, 20, 0}, {1, -1, 1}}, true},
        ReparentCase{"NegativeUniform", {{0, 0, 5}, {0, 45, 0}, {-2, -2, -2}}, {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}}, true},
        ReparentCase{"NonUniformAligned", {{0, 0, 0}, {0, 90, 0}, {1, 2, 3}}, {{3, 2, 1}, {0, 180, 0}, {2, 2, 2}}, true},
        ReparentCase{"NonUniformSheared", {{0, 0, 0}, {0, 0, 0}, {1, 3, 1}}, {{1, 2, 3}, {0, 0, 45}, {1, 1, 1}}, false}),
    [](const testing::TestParamInfo<ReparentCase>& info) { return std::string(info.param.name); });

struct ChainCase {
    const char* name;
    Placement levels[3];
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class SpaceRoundTrip : public testing::TestWithParam<ChainCase> {};

TEST_P(SpaceRoundTrip, PointsVectorsAndDirectionsComeBack) {
    Runtime runtime;
    SceneObject* top = CreateObject("Top");
    SceneObject* middle = CreateObject("Middle", top);
    SceneObject* leaf = CreateObject("Leaf", middle);
    Place(top, GetParam().levels[0]);
    Place(middle, GetParam().levels[1]);
    Place(leaf, GetParam().levels[2]);

    const Matrix4x4 leafLocal = Matrix4x4::TRS(leaf->GetLocalPosition(), leaf->GetLocalRotation(), leaf->GetLocalScale());
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-0.5f, 4, -2)}) {
        ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(p)), p);
        ExpectNear(leaf->TransformPoint(leaf->InverseTransformPoint(p)), p);
        ExpectNear(leaf->InverseTransformVector(leaf->TransformVector(p)), p);
        ExpectNear(leaf->InverseTransformDirection(leaf->TransformDirection(p)), p);
        // The world matrix is the parent's times the local one.
        ExpectNear(leaf->TransformPoint(p), middle->TransformPoint(leafLocal.MultiplyPoint3x4(p)));
        EXPECT_NEAR(leaf->TransformDirection(p).Magnitude(), p.Magnitude(), 1e-4f) << "directions ignore scale";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, SpaceRoundTrip,
    testing::Values(ChainCase{"Plain", {{{1, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 1, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 1}, {0, 0, 0}, {1, 1, 1}}}},
                    ChainCase{"Rotated", {{{1, 2, 3}, {0, 90, 0}, {1, 1, 1}}, {{0, 1, 0}, {45, 0, 0}, {1, 1, 1}}, {{2, 0, 1}, {0, 0, 30}, {1, 1, 1}}}},
                    ChainCase{"Scaled", {{{0, 0, 0}, {10, 20, 30}, {2, 3, 4}}, {{1, 1, 1}, {0, 45, 0}, {0.5f, 1, 2}}, {{-1, 0, 2}, {5, 5, 5}, {3, 1, 1}}}},
                    ChainCase{"Mirrored", {{{0, 0, 0}, {0, 30, 0}, {-1, 1, 1}}, {{1, 0, 0}, {0, 0, 20}, {1, 1, -1}}, {{0, 2, 0}, {15, 0, 0}, {-2, 1, 1}}}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(Transform, WorldSettersAreReadBackUnderAMirroredRotatedParent) {
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    Place(parent, {{3, 1, 0}, {0, 90, 20}, {-1, 2, 1}});
    SceneObject* child = CreateObject("Child", parent);
    child->SetPosition({1, 2, 3});
    const Quaternion turn = Quaternion::Euler(10, 20, 30);
    child->SetRotation(turn);
    ExpectNear(child->GetPosition(), {1, 2, 3});
    ExpectSameRotation(child->GetRotation(), turn);
    ExpectNear(child->GetEulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Transform, CachedWorldValuesFollowChangesOfAnyAncestor) {
    Runtime runtime;
    SceneObject* top = CreateObject("Top");
    SceneObject* middle = CreateObject("Middle", top);
    SceneObject* leaf = CreateObject("Leaf", middle);
    leaf->SetLocalPosition({0, 0, 1});
    ExpectNear(leaf->GetPosition(), {0, 0, 1});  // cached now

    top->SetLocalPosition({5, 0, 0});
    ExpectNear(leaf->GetPosition(), {5, 0, 1});
    middle->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(leaf->GetPosition(), {6, 0, 0});
    top->SetLocalScale({2, 2, 2});
    ExpectNear(leaf->GetPosition(), {7, 0, 0});
    ExpectNear(leaf->InverseTransformPoint({7, 0, 0}), {0, 0, 0});

    SceneObject* other = CreateObject("Other");
    other->SetLocalPosition({0, 10, 0});
    middle->SetParent(other, false);
    ExpectNear(leaf->GetPosition(), {1, 10, 0});
}

TEST(Transform, LossyScaleCarriesTheMirrorSign) {
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    parent->SetLocalScale({-1, 1, 1});
    SceneObject* child = CreateObject("Child", parent);
    child->SetLocalScale({1, 2, 3});
    ExpectNear(child->GetLossyScale(), {-1, 2, 3});
    ExpectNear(child->TransformPoint({1, 1, 1}), {-1, 2, 3});
}

TEST(Transform, AxesFollowTheRotation) {
    Runtime runtime;
    SceneObject* object = CreateObject("Object");
    object->SetEulerAngles({0, 90, 0});
    ExpectNear(object->GetForward(), {1, 0, 0});
    ExpectNear(object->GetRight(), {0, 0, -1});
    ExpectNear(object->GetUp(), {0, 1, 0});
}

TEST(Transform, LookAtTurnsForwardTowardsTheTarget) {
    Runtime runtime;
    SceneObject* object = CreateObject("Object");
    object->SetPosition({1, 1, 1});
    object->LookAt(Vector3(4, 5, 1));
    ExpectNear(object->GetForward(), Vector3(3, 4, 0).Normalized());
    EXPECT_NEAR(Vector3::Dot(object->GetRight(), Vector3::up()), 0.0f, 1e-5f) << "the right axis stays level";

    const Quaternion before = object->GetRotation();
    object->LookAt(Vector3(1, 1, 1));  // its own position: no direction, no change
    ExpectSameRotation(object->GetRotation(), before);
}

TEST(Transform, RotateAndTranslateInOwnOrWorldAxes) {
    Runtime runtime;
    SceneObject* object = CreateObject("Object");
    const Quaternion y90 = Quaternion::Euler(0, 90, 0), x90 = Quaternion::Euler(90, 0, 0);

    object->SetRotation(y90);
    object->Rotate(Vector3(90, 0, 0), Space::Self);
    ExpectSameRotation(object->GetRotation(), y90 * x90);
    object->SetRotation(y90);
    object->Rotate(Vector3(90, 0, 0), Space::World);
    ExpectSameRotation(object->GetRotation(), x90 * y90);

    object->SetRotation(y90);
    object->SetPosition({0, 0, 0});
    object->Translate({0, 0, 2}, Space::Self);
    ExpectNear(object->GetPosition(), {2, 0, 0});
    object->Translate({0, 0, 2}, Space::World);
    ExpectNear(object->GetPosition(), {2, 0, 2});

    object->SetPosition({1, 0, 0});
    object->SetRotation(Quaternion::Identity());
    object->RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(object->GetPosition(), {0, 0, -1});
    ExpectSameRotation(object->GetRotation(), y90);
}

}  // namespace
