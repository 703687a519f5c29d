#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "PhysicsTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/MeshBvh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "support/Near.h"

namespace {

using Engine::Mesh;
using Engine::MeshBvh;
using Engine::MeshCollider;
using Engine::MeshHolder;
using Engine::Physics;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

// A unit quad (two triangles) in the z = 0 plane, x and y in [0, 1]; then a small triangle at z = 2.
std::shared_ptr<Mesh> QuadAndTriangle() {
    auto mesh = std::make_shared<Mesh>("few");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 2}, {0.5f, 0, 2}, {0, 0.5f, 2}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6});
    return mesh;
}

// A height field of n x n cells, two triangles each, over [-5, 5] in x and z.
std::shared_ptr<Mesh> Grid(int n) {
    std::vector<Vector3> vertices;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float x = -5.0f + 10.0f * static_cast<float>(i) / static_cast<float>(n);
            const float z = -5.0f + 10.0f * static_cast<float>(j) / static_cast<float>(n);
            vertices.push_back({x, 0.6f * std::sin(1.3f * x) * std::cos(0.7f * z), z});
        }
    std::vector<int> indices;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    auto mesh = std::make_shared<Mesh>("grid");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

MeshCollider* AddMeshObject(const std::string& name, std::shared_ptr<Mesh> mesh) {
    SceneObject* object = Engine::CreateObject(name);
    object->AddComponent<MeshHolder>()->SetSharedMesh(std::move(mesh));
    return object->AddComponent<MeshCollider>();
}

class MeshColliderTest : public testing::Test {
protected:
    Engine::Runtime runtime;
};

TEST_F(MeshColliderTest, FewTrianglesBothFaces) {
    MeshCollider* collider = AddMeshObject("few", QuadAndTriangle());
    struct Case {
        Vector3 origin;
        Vector3 direction;
        std::optional<float> distance;
        int triangle;
        Vector3 normal;
    };
    const Case cases[] = {
        {{0.2f, 0.7f, -3}, {0, 0, 1}, 3.0f, 0, {0, 0, -1}},   // front of the first triangle
        {{0.7f, 0.2f, -3}, {0, 0, 1}, 3.0f, 1, {0, 0, -1}},   // second triangle
        {{0.7f, 0.2f, 1}, {0, 0, -1}, 1.0f, 1, {0, 0, 1}},    // from behind: the normal faces the ray
        {{0.1f, 0.1f, 5}, {0, 0, -1}, 3.0f, 2, {0, 0, 1}},    // the small triangle hides the quad
        {{0.3f, 0.45f, 5}, {0, 0, -1}, 5.0f, 0, {0, 0, 1}},   // beside it
        {{1.5f, 0.5f, -3}, {0, 0, 1}, std::nullopt, -1, {}},  // off the quad
        {{0.5f, 0.5f, 1}, {1, 0, 0}, std::nullopt, -1, {}},   // parallel to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.origin.ToString());
        const auto hit = Physics::Raycast(c.origin, c.direction);
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->collider.Get(), collider);
        EXPECT_NEAR(hit->distance, *c.distance, 1e-5f);
        EXPECT_EQ(hit->triangleIndex, c.triangle);
        ExpectNear(hit->normal, c.normal);
        ExpectNear(hit->point, c.origin + c.direction * *c.distance);
    }
}

// Random rays against the grid under a turned, mirrored, stretched object, compared with trying
// every triangle in world space.
void CompareWithBruteForce(int cells, int rays, unsigned seed) {
    Engine::Runtime runtime;
    const auto mesh = Grid(cells);
    MeshCollider* collider = AddMeshObject("grid", mesh);
    SceneObject* object = collider->GetObject();
    object->SetLocalPosition({3, 1, -2});
    object->SetLocalRotation(Quaternion::Euler(25, 40, -15));
    object->SetLocalScale({1.5f, -2.0f, 0.8f});
    const auto world = PhysicsTest::ToWorld(*object, mesh->GetVertices());
    const auto indices = mesh->GetTriangles();

    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0, misses = 0;
    for (int i = 0; i < rays; ++i) {
        const Vector3 origin = object->GetPosition() + Vector3(unit(random), unit(random), unit(random)).Normalized() * 20.0f;
        const Vector3 aim = object->TransformPoint({unit(random) * 6.0f, unit(random), unit(random) * 6.0f});
        const Vector3 direction = (aim - origin).Normalized();
        const float maxDistance = i % 5 == 0 ? 18.0f : Engine::Mathf::Infinity;
        const auto expected = PhysicsTest::BruteForce(world, indices, origin, direction, maxDistance);
        const auto hit = Physics::Raycast(origin, direction, maxDistance);
        ASSERT_EQ(hit.has_value(), expected.has_value()) << "ray " << i;
        if (!hit) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_NEAR(hit->distance, expected->distance, 1e-3 * std::max(1.0, expected->distance)) << "ray " << i;
        ExpectNear(hit->normal, expected->normal, 1e-3f);
        ExpectNear(hit->point, origin + direction * static_cast<float>(expected->distance), 2e-3f);
    }
    // Both outcomes are exercised.
    EXPECT_GT(hits, rays / 4);
    EXPECT_GT(misses, rays / 20);
}

TEST(MeshColliderBruteForce, SmallGrid) { CompareWithBruteForce(3, 300, 7); }

TEST(MeshColliderBruteForce, FiveThousandTriangles) { CompareWithBruteForce(50, 300, 42); }

TEST_F(MeshColliderTest, HierarchyRebuiltWhenTheMeshChanges) {
    auto mesh = QuadAndTriangle();
    MeshCollider* collider = AddMeshObject("few", mesh);
    const Vector3 origin(0.7f, 0.2f, -3);
    ASSERT_NEAR(Physics::Raycast(origin, Vector3::forward())->distance, 3.0f, 1e-5f);
    const auto built = collider->GetBvh();
    EXPECT_EQ(collider->GetBvh(), built);  // unchanged mesh, same hierarchy

    // Vertices moved in place: the version changes.
    auto vertices = mesh->GetVertices();
    for (Vector3& v : vertices) v.z += 4.0f;
    mesh->SetVertices(vertices);
    EXPECT_NEAR(Physics::Raycast(origin, Vector3::forward())->distance, 7.0f, 1e-5f);
    EXPECT_NE(collider->GetBvh(), built);

    // Triangles dropped.
    mesh->SetTriangles({4, 5, 6});
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::forward()));

    // Another mesh in the holder.
    collider->GetComponent<MeshHolder>()->SetSharedMesh(QuadAndTriangle());
    EXPECT_NEAR(Physics::Raycast(origin, Vector3::forward())->distance, 3.0f, 1e-5f);

    // The collider's own mesh wins over the holder's; none goes back to it.
    auto own = QuadAndTriangle();
    own->SetVertices({{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 2}, {0.5f, 0, 2}, {0, 0.5f, 2}});
    collider->SetSharedMesh(own);
    EXPECT_NEAR(Physics::Raycast(origin, Vector3::forward())->distance, 4.0f, 1e-5f);
    collider->SetSharedMesh(nullptr);
    EXPECT_NEAR(Physics::Raycast(origin, Vector3::forward())->distance, 3.0f, 1e-5f);

    // Without any mesh there is nothing to hit.
    collider->GetComponent<MeshHolder>()->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(origin, Vector3::forward()));
    EXPECT_EQ(collider->GetBvh(), nullptr);
}

TEST_F(MeshColliderTest, CopiesShareTheBuiltHierarchy) {
    MeshCollider* collider = AddMeshObject("grid", Grid(10));
    const auto built = collider->GetBvh();
    SceneObject* copy = Engine::Instantiate(collider->GetObject());
    EXPECT_EQ(copy->GetComponent<MeshCollider>()->GetBvh(), built);
}

TEST(MeshBvh, BrokenTrianglesAreLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Vector3> vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {nan, 0, 0}, {2, 2, 0}, {3, 3, 0}};
    // Good, out of range, negative, not finite, no area, and a trailing partial triangle.
    const MeshBvh bvh(vertices, {0, 1, 2, 0, 1, 9, -1, 1, 2, 3, 1, 2, 0, 4, 5, 0, 1});
    EXPECT_EQ(bvh.GetTriangleCount(), 1);
    MeshBvh::Hit hit;
    ASSERT_TRUE(bvh.Raycast({0.2f, 0.2f, -1}, {0, 0, 1}, 10.0f, hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_FALSE(bvh.Raycast({0.9f, 0.9f, -1}, {0, 0, 1}, 10.0f, hit));

    const MeshBvh empty({}, {});
    EXPECT_EQ(empty.GetNodeCount(), 0);
    EXPECT_FALSE(empty.Raycast({0, 0, -1}, {0, 0, 1}, 10.0f, hit));
}

TEST(MeshBvh, DistanceIsInUnitsOfTheDirectionsLength) {
    const MeshBvh bvh({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2});
    MeshBvh::Hit hit;
    ASSERT_TRUE(bvh.Raycast({0.2f, 0.2f, -4}, {0, 0, 2}, 10.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
    EXPECT_FALSE(bvh.Raycast({0.2f, 0.2f, -4}, {0, 0, 2}, 1.9f, hit));
}

TEST(MeshBvh, TrianglesThatCannotBeToldApartStillBuild) {
    // Many copies of one triangle, stacked at the same place, and a long thin strip: centroids
    // that do not separate must not make a degenerate or endless build.
    std::vector<Vector3> vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    std::vector<int> indices;
    for (int i = 0; i < 2000; ++i) indices.insert(indices.end(), {0, 1, 2});
    const MeshBvh stacked(vertices, indices);
    EXPECT_EQ(stacked.GetTriangleCount(), 2000);
    EXPECT_LE(stacked.GetDepth(), MeshBvh::maxDepth);
    MeshBvh::Hit hit;
    ASSERT_TRUE(stacked.Raycast({0.2f, 0.2f, -1}, {0, 0, 1}, 10.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 1.0f);

    for (int i = 0; i < 4000; ++i) {
        const float x = static_cast<float>(i) * 1e-3f;
        vertices.insert(vertices.end(), {{x, 5, 0}, {x + 1e-3f, 5, 0}, {x, 5.001f, 0}});
        const int base = static_cast<int>(vertices.size()) - 3;
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    const MeshBvh strip(vertices, indices);
    EXPECT_LE(strip.GetDepth(), MeshBvh::maxDepth);
    ASSERT_TRUE(strip.Raycast({2.0002f, 5.0002f, 3}, {0, 0, -1}, 10.0f, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);
    EXPECT_EQ(hit.triangleIndex, 2000 + 2000);
}

}  // namespace
