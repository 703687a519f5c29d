#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Plane.h"
#include "platform/math/Quaternion.h"
#include "support/Near.h"

namespace {

using Engine::Bounds;
using Engine::Ray;
using Engine::Vector3;

using TestSupport::ExpectNear;

// Unlike the signed box of the size tools, the engine's box takes a negative size by its
// magnitude and reversed corners in order: min stays below max.
TEST(Bounds, NegativeSizeOrReversedCornersKeepMinBelowMax) {
    const Bounds b(Vector3(1, 2, 3), Vector3(-2, 4, -6));
    ExpectNear(b.GetMin(), Vector3(0, 0, 0));
    ExpectNear(b.GetMax(), Vector3(2, 4, 6));
    ExpectNear(b.GetSize(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains(Vector3(0.5f, 3.9f, 5.9f)));

    Bounds reversed = Bounds::FromMinMax(Vector3(2, 4, 6), Vector3(0, 0, 0));
    EXPECT_EQ(reversed, b);
    reversed.SetSize(Vector3(-4, -4, -4));
    ExpectNear(reversed.GetMin(), Vector3(-1, 0, 1));
}

TEST(Bounds, EncapsulateGrowsOnlyWhereNeeded) {
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    b.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
    ExpectNear(b.GetMin(), Vector3(-1, -1, -1));
    ExpectNear(b.GetMax(), Vector3(1, 1, 1));
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(b.GetMax(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3(1, 2, 1)));
    ExpectNear(b.GetMin(), Vector3(-1, -6, -1));
    EXPECT_FALSE(b.Contains(Vector3(3.01f, 0, 0)));
    EXPECT_TRUE(b.Contains(Vector3(3, 1, 1)));  // faces count as inside
}

TEST(Bounds, IntersectRayGivesTheEntryDistance) {
    const Bounds box(Vector3(0, 0, 10), Vector3(2, 2, 2));
    float distance = -1;
    ASSERT_TRUE(box.IntersectRay(Ray(Vector3::zero(), Vector3::forward()), &distance));
    EXPECT_NEAR(distance, 9.0f, 1e-5f);
    // From inside: distance 0.
    ASSERT_TRUE(box.IntersectRay(Ray(Vector3(0, 0, 10), Vector3::up()), &distance));
    EXPECT_EQ(distance, 0.0f);
    // Pointing away, passing beside, parallel outside the slab.
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3::zero(), Vector3::back())));
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(0, 1.5f, 0), Vector3::forward())));
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(0, 0.2f, 1))));
    // Diagonal hit on the corner region.
    ASSERT_TRUE(box.IntersectRay(Ray(Vector3(0, 0, 0), Vector3(0, 0.09f, 1)), &distance));
    EXPECT_NEAR(distance, 9.0f * std::sqrt(1 + 0.09f * 0.09f), 1e-4f);
}

TEST(Bounds, TransformedEnclosesTheMovedCorners) {
    const Bounds local(Vector3(1, 0, 0), Vector3(2, 2, 2));
    const auto m = Engine::Matrix4x4::TRS(Vector3(0, 5, 0), Engine::Quaternion::Euler(0, 90, 0), Vector3(2, 1, 1));
    const Bounds world = local.Transformed(m);
    // Turning 90 degrees about Y takes +X to -Z; the x scale of 2 doubles the box along it.
    ExpectNear(world.center, Vector3(0, 5, -2));
    ExpectNear(world.extents, Vector3(1, 1, 2));
}

TEST(Plane, SideDistanceAndRaycast) {
    const Engine::Plane plane(Vector3::up(), Vector3(0, 2, 0));
    EXPECT_NEAR(plane.GetDistanceToPoint(Vector3(5, 3, 1)), 1.0f, 1e-6f);
    EXPECT_TRUE(plane.GetSide(Vector3(0, 2.01f, 0)));
    EXPECT_FALSE(plane.GetSide(Vector3(0, 1.99f, 0)));
    float enter = 0;
    EXPECT_TRUE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3(0, -1, 1)), enter));
    EXPECT_NEAR(enter, 3.0f * std::sqrt(2.0f), 1e-5f);
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3::up()), enter));
    EXPECT_LT(enter, 0.0f);
    EXPECT_FALSE(plane.Raycast(Ray(Vector3(0, 5, 0), Vector3::right()), enter));
}

}  // namespace
