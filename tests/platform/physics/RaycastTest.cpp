#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "PhysicsTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/Physics.h"
#include "support/Near.h"

namespace {

using Engine::BoxCollider;
using Engine::Physics;
using Engine::Quaternion;
using Engine::Ray;
using Engine::SceneObject;
using Engine::Vector3;
using PhysicsTest::AddBox;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

class RaycastTest : public testing::Test {
protected:
    Engine::Runtime runtime;
};

TEST_F(RaycastTest, NearestColliderInTheLayerMask) {
    // Unit boxes in front of the origin, on layers 0, 3 and 8; their near faces at 4.5, 9.5, 14.5.
    BoxCollider* near = AddBox("near", {0, 0, 5}, Vector3::one(), 0);
    BoxCollider* middle = AddBox("middle", {0, 0, 10}, Vector3::one(), 3);
    BoxCollider* far = AddBox("far", {0, 0, 15}, Vector3::one(), 8);
    const Ray ray({0, 0, 0}, {0, 0, 1});

    struct Case {
        std::uint32_t mask;
        BoxCollider* expected;
        float distance;
    };
    const Case cases[] = {
        {Physics::allLayers, near, 4.5f},
        {1u << 0, near, 4.5f},
        {(1u << 3) | (1u << 8), middle, 9.5f},
        {1u << 8, far, 14.5f},
        {1u << 1, nullptr, 0.0f},
        {0u, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        const auto hit = Physics::Raycast(ray, Engine::Mathf::Infinity, c.mask);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider.Get(), c.expected);
        EXPECT_EQ(hit->object.Get(), c.expected->GetObject());
        EXPECT_FLOAT_EQ(hit->distance, c.distance);
    }
}

TEST_F(RaycastTest, LayersOutsideTheThirtyTwoMatchNoMask) {
    BoxCollider* box = AddBox("box", {0, 0, 5});
    for (int layer : {-1, 32, 40}) {
        box->GetObject()->layer = layer;
        EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward())) << "layer " << layer;
    }
    box->GetObject()->layer = 31;
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), Engine::Mathf::Infinity, 1u << 31));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), Engine::Mathf::Infinity, ~(1u << 31)));
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreSkipped) {
    SceneObject* group = Engine::CreateObject("group");
    BoxCollider* first = AddBox("first", {0, 0, 5}, Vector3::one(), 0, group);
    BoxCollider* second = AddBox("second", {0, 0, 10});
    auto nearest = [] {
        const auto hit = Physics::Raycast(Vector3::zero(), Vector3::forward());
        return hit ? hit->collider.Get() : nullptr;
    };
    ASSERT_EQ(nearest(), first);

    first->SetEnabled(false);
    EXPECT_EQ(nearest(), second);
    first->SetEnabled(true);
    EXPECT_EQ(nearest(), first);

    first->GetObject()->SetActive(false);
    EXPECT_EQ(nearest(), second);
    first->GetObject()->SetActive(true);

    // Through an inactive parent.
    group->SetActive(false);
    EXPECT_EQ(nearest(), second);
    group->SetActive(true);
    EXPECT_EQ(nearest(), first);

    Engine::DestroyImmediate(first->GetObject());
    EXPECT_EQ(nearest(), second);
    second->SetEnabled(false);
    EXPECT_EQ(nearest(), nullptr);
    EXPECT_EQ(Engine::ColliderRegistry::Count(), 0);
}

TEST_F(RaycastTest, RaycastAllGivesEveryHitNearestFirst) {
    // Made out of order, and one off the ray.
    AddBox("c", {0, 0, 30});
    AddBox("a", {0, 0, 10});
    AddBox("off", {5, 0, 20});
    AddBox("b", {0, 0, 20}, {2, 2, 2});

    const auto hits = Physics::RaycastAll(Vector3::zero(), Vector3::forward());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name, "a");
    EXPECT_EQ(hits[1].collider->name, "b");
    EXPECT_EQ(hits[2].collider->name, "c");
    EXPECT_FLOAT_EQ(hits[0].distance, 9.5f);
    EXPECT_FLOAT_EQ(hits[1].distance, 19.0f);
    EXPECT_FLOAT_EQ(hits[2].distance, 29.5f);

    const auto near = Physics::RaycastAll(Vector3::zero(), Vector3::forward(), 19.0f);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[1].collider->name, "b");
}

TEST_F(RaycastTest, MaxDistanceIsRespected) {
    AddBox("box", {0, 0, 5});  // near face at 4.5
    struct Case {
        float maxDistance;
        bool hits;
    };
    const Case cases[] = {
        {4.4f, false},
        {4.5f, true},
        {100.0f, true},
        {Engine::Mathf::Infinity, true},
        {0.0f, false},
        {-1.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "maxDistance " << c.maxDistance);
        EXPECT_EQ(Physics::Raycast(Vector3::zero(), Vector3::forward(), c.maxDistance).has_value(), c.hits);
        EXPECT_EQ(Physics::RaycastAll(Vector3::zero(), Vector3::forward(), c.maxDistance).size(), c.hits ? 1u : 0u);
    }
}

TEST_F(RaycastTest, HitPointNormalAndDistanceOnEachFace) {
    AddBox("box", {1, 2, 3}, {2, 4, 6});  // x in [0, 2], y in [0, 4], z in [0, 6]
    struct Case {
        Vector3 origin;
        Vector3 direction;
        Vector3 point;
        Vector3 normal;
    };
    const Case cases[] = {
        {{-5, 1, 1}, {1, 0, 0}, {0, 1, 1}, {-1, 0, 0}},
        {{7, 1, 1}, {-1, 0, 0}, {2, 1, 1}, {1, 0, 0}},
        {{1, -3, 1}, {0, 1, 0}, {1, 0, 1}, {0, -1, 0}},
        {{1, 9, 1}, {0, -1, 0}, {1, 4, 1}, {0, 1, 0}},
        {{1, 1, -2}, {0, 0, 1}, {1, 1, 0}, {0, 0, -1}},
        {{1, 1, 10}, {0, 0, -1}, {1, 1, 6}, {0, 0, 1}},
        // Slanted: enters through the top face.
        {{1, 8, -1}, {0, -4, 3}, {1, 4, 2}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.origin.ToString());
        // The direction need not be unit length.
        const auto hit = Physics::Raycast(c.origin, c.direction * 3.0f);
        ASSERT_TRUE(hit);
        ExpectNear(hit->point, c.point);
        ExpectNear(hit->normal, c.normal);
        EXPECT_NEAR(hit->distance, Vector3::Distance(c.origin, c.point), 1e-4f);
        EXPECT_EQ(hit->triangleIndex, -1);
    }
}

TEST_F(RaycastTest, RayStartingInsideABoxGoesThroughIt) {
    AddBox("around", {0, 0, 0}, {4, 4, 4});
    BoxCollider* ahead = AddBox("ahead", {0, 0, 10});
    const auto hit = Physics::Raycast(Vector3::zero(), Vector3::forward());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.Get(), ahead);
    // From outside, the big box is hit first.
    EXPECT_EQ(Physics::Raycast({0, 0, -5}, Vector3::forward())->collider->name, "around");
}

TEST_F(RaycastTest, BoxUnderARotatedMirroredParent) {
    // Parent at (10, 0, 0), turned 90 degrees about Y (local +X points to world -Z, local +Z to
    // world +X), mirrored and stretched: scale (-2, 1, 3). The child box, centre (0.5, 0, 0) and
    // size 1 in local space, covers x in [8.5, 11.5], y in [-0.5, 0.5], z in [0, 2] in the world.
    SceneObject* parent = Engine::CreateObject("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({-2, 1, 3});
    BoxCollider* box = AddBox("box", Vector3::zero(), Vector3::one(), 0, parent);
    box->center = {0.5f, 0, 0};

    struct Case {
        Vector3 origin;
        Vector3 direction;
        std::optional<float> distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {{10, 0, -5}, {0, 0, 1}, 5.0f, {0, 0, -1}},
        {{10, 0, 7}, {0, 0, -1}, 5.0f, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, 8.5f, {-1, 0, 0}},
        {{20, 0, 1}, {-1, 0, 0}, 8.5f, {1, 0, 0}},
        {{10, 5, 1}, {0, -1, 0}, 4.5f, {0, 1, 0}},
        {{12, 0, -5}, {0, 0, 1}, std::nullopt, {}},
        {{10, 0, 3}, {0, 0, 1}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.origin.ToString());
        const auto hit = Physics::Raycast(c.origin, c.direction);
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
        ExpectNear(hit->normal, c.normal);
        ExpectNear(hit->point, c.origin + c.direction * *c.distance);
    }
}

TEST_F(RaycastTest, BoxUnderShearingParentsMatchesItsFaceTriangles) {
    // A non-uniformly scaled, mirrored parent turned about a slanted axis, a turned child: the box
    // becomes a parallelepiped in the world. Its twelve face triangles in world space are the
    // reference.
    SceneObject* parent = Engine::CreateObject("parent");
    parent->SetLocalPosition({1, -2, 3});
    parent->SetLocalRotation(Quaternion::AngleAxis(37.0f, {1, 2, 0.5f}));
    parent->SetLocalScale({1.5f, -0.7f, 2.5f});
    BoxCollider* box = AddBox("box", {0.3f, 0.2f, -0.4f}, Vector3::one(), 0, parent);
    box->GetObject()->SetLocalRotation(Quaternion::Euler(20, -50, 10));
    box->center = {0.1f, -0.2f, 0.3f};
    box->size = {1.2f, 0.8f, 2.0f};

    const Engine::Mesh faces = PhysicsTest::BoxMesh(box->center, box->size);
    const auto world = PhysicsTest::ToWorld(*box->GetObject(), faces.GetVertices());
    const Vector3 target = box->GetObject()->TransformPoint(box->center);

    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 500; ++i) {
        const Vector3 origin = target + Vector3(unit(random), unit(random), unit(random)).Normalized() * 12.0f;
        const Vector3 aim = target + Vector3(unit(random), unit(random), unit(random)) * 2.0f;
        const Vector3 direction = (aim - origin).Normalized();
        const auto expected = PhysicsTest::BruteForce(world, faces.GetTriangles(), origin, direction, 1e9);
        const auto hit = Physics::Raycast(origin, direction);
        ASSERT_EQ(hit.has_value(), expected.has_value()) << "ray " << i;
        if (!hit) continue;
        ++hits;
        EXPECT_NEAR(hit->distance, expected->distance, 1e-3) << "ray " << i;
        ExpectNear(hit->normal, expected->normal, 1e-3f);
    }
    EXPECT_GT(hits, 150);
    EXPECT_LT(hits, 500);
}

TEST_F(RaycastTest, CopiesOfAnObjectBringTheirColliders) {
    BoxCollider* box = AddBox("box", {0, 0, 5});
    SceneObject* copy = Engine::Instantiate(box->GetObject());
    copy->SetPosition({0, 0, 2});
    const auto hits = Physics::RaycastAll(Vector3::zero(), Vector3::forward());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.Get(), copy);
    EXPECT_EQ(hits[0].collider.Get(), copy->GetComponent<BoxCollider>());
    EXPECT_EQ(hits[1].collider.Get(), box);
}

TEST_F(RaycastTest, ZeroScaleAndZeroDirectionFindNothing) {
    BoxCollider* box = AddBox("box", {0, 0, 5});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::zero()));
    box->GetObject()->SetLocalScale({1, 0, 1});
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

TEST(ColliderRegistry, EmptiesWhenTheSceneGoes) {
    {
        Engine::Runtime runtime;
        AddBox("a", {0, 0, 5});
        AddBox("b", {0, 0, 6})->SetEnabled(false);
        EXPECT_EQ(Engine::ColliderRegistry::Count(), 1);
    }
    EXPECT_EQ(Engine::ColliderRegistry::Count(), 0);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward()));
}

}  // namespace
