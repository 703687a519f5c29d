/*
 * Exercises Mesh on a small quad: derived normals, tangents and bounds, the version counter,
 * cloning and validity. The tests start from the same freshly built quad, change one part of it
 * and look at what follows. The version counter matters beyond the mesh, since a collider's
 * hierarchy has to follow changes to the data.
 */
#include "platform/mesh/Mesh.h"

#include <gtest/gtest.h>

namespace {

using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;

// A unit quad in the z = 0 plane facing -Z (towards a camera in front of it), clockwise seen from
// there.
Mesh MakeQuad() {
    Mesh mesh("quad");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh.SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Set after the vertices, because setting triangles also computes the bounds from them.
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(Mesh, NormalsFaceTheSideFromWhichTrianglesAreClockwise) {
    Mesh quad = MakeQuad();
    quad.RecalculateNormals();
    // Without this count, an empty list would skip the loop and pass.
    ASSERT_EQ(quad.GetNormals().size(), 4u);
    for (const Vector3& n : quad.GetNormals()) {
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);
        EXPECT_NEAR(n.x * n.x + n.y * n.y, 0.0f, 1e-9f);
    }
}

TEST(Mesh, TangentsFollowTheUDirection) {
    Mesh quad = MakeQuad();
    quad.RecalculateNormals();
    quad.RecalculateTangents();
    for (const auto& t : quad.GetTangents()) {
        EXPECT_NEAR(t.x, 1.0f, 1e-5f);
        EXPECT_NEAR(t.y, 0.0f, 1e-5f);
        // With zero tolerance, w has to be exactly 1 or -1, since it is a sign and not a length.
        EXPECT_NEAR(std::abs(t.w), 1.0f, 0.0f);
    }
    // Mirroring u flips the tangent and the handedness sign.
    Mesh mirrored = MakeQuad();
    mirrored.SetUV({{1, 0}, {1, 1}, {0, 1}, {0, 0}});
    mirrored.RecalculateNormals();
    const auto t = mirrored.ComputeTangents();
    EXPECT_NEAR(t[0].x, -1.0f, 1e-5f);
    // Here u grows towards -x while v still grows towards +y. With the tangent reversed, only a
    // reversed w keeps the bitangent pointing along v.
    EXPECT_EQ(t[0].w, -quad.GetTangents()[0].w);
}

TEST(Mesh, TrianglesRecalculateBoundsButVerticesAloneDoNot) {
    Mesh quad = MakeQuad();
    EXPECT_EQ(quad.GetBounds(), Engine::Bounds::FromMinMax(Vector3(0, 0, 0), Vector3(1, 1, 0)));
    quad.SetVertices({{0, 0, 0}, {0, 3, 0}, {2, 3, 0}, {2, 0, -1}});
    // The box is still the one computed by SetTriangles in MakeQuad.
    EXPECT_EQ(quad.GetBounds().GetMax(), Vector3(1, 1, 0));
    quad.RecalculateBounds();
    EXPECT_EQ(quad.GetBounds(), Engine::Bounds::FromMinMax(Vector3(0, 0, -1), Vector3(2, 3, 0)));
}

TEST(Mesh, EveryDataChangeBumpsTheVersion) {
    Mesh quad = MakeQuad();
    auto version = quad.GetVersion();
    // Stores the new version after each change, so every call is judged on its own step.
    auto bumped = [&](auto change) {
        change();
        const bool moved = quad.GetVersion() > version;
        version = quad.GetVersion();
        return moved;
    };
    // Writing back identical data counts as a change too.
    EXPECT_TRUE(bumped([&] { quad.SetVertices(quad.GetVertices()); }));
    EXPECT_TRUE(bumped([&] { quad.SetUV2(quad.GetUV()); }));
    EXPECT_TRUE(bumped([&] { quad.SetTriangles({0, 1, 2}); }));
    EXPECT_TRUE(bumped([&] { quad.RecalculateNormals(); }));
    EXPECT_TRUE(bumped([&] { quad.SetSubMeshCount(2); }));
    EXPECT_FALSE(bumped([&] { quad.RecalculateBounds(); }));
}

TEST(Mesh, CloneIsIndependent) {
    const auto original = std::make_shared<Mesh>(MakeQuad());
    const auto copy = original->Clone();
    EXPECT_NE(copy->GetId(), original->GetId());
    EXPECT_EQ(copy->name, "quad");
    EXPECT_EQ(copy->GetTriangles(), original->GetTriangles());

    // This is a copy of the list; the edit reaches the mesh only through SetVertices.
    auto moved = copy->GetVertices();
    moved[0] = Vector3(-5, 0, 0);
    copy->SetVertices(moved);
    copy->SetTriangles({0, 1, 2}, 1);
    EXPECT_EQ(original->GetVertices()[0], Vector3(0, 0, 0));
    EXPECT_EQ(original->GetSubMeshCount(), 1);
    EXPECT_EQ(copy->GetSubMeshCount(), 2);
    // Without an argument the triangles of all submeshes are returned: 6 indices plus 3.
    EXPECT_EQ(copy->GetTriangles().size(), 9u);
}

TEST(Mesh, ValidityChecksIndicesAndAttributeCounts) {
    Mesh quad = MakeQuad();
    EXPECT_TRUE(quad.IsValid());
    quad.SetTriangles({0, 1, 4});
    EXPECT_FALSE(quad.IsValid());
    quad.SetTriangles({0, 1});
    EXPECT_FALSE(quad.IsValid());
    // Valid triangles again, so the single normal for four vertices is the only thing left to
    // object to.
    quad.SetTriangles({0, 1, 2});
    quad.SetNormals({{0, 0, -1}});
    EXPECT_FALSE(quad.IsValid());
    EXPECT_TRUE(quad.GetTriangles(7).empty());
}

}  // namespace
