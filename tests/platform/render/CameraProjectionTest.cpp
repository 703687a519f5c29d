#include "platform/render/CameraProjection.h"

#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"
#include "support/Near.h"

namespace {

using namespace Engine;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

// A camera at (1, 2, -10), turned 20 degrees about Y and tilted 10 degrees down, on a 640 x 480
// surface.
CameraProjection Turned(bool orthographic) {
    CameraProjection c;
    c.orthographic = orthographic;
    c.fieldOfView = 50.0f;
    c.orthographicSize = 3.0f;
    c.surfaceWidth = 640;
    c.surfaceHeight = 480;
    c.localToWorld = Matrix4x4::TRS(Vector3(1, 2, -10), Quaternion::Euler(10, 20, 0), Vector3::one());
    return c;
}

TEST(CameraProjection, WorldToScreenAndBackRoundTrip) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        const CameraProjection c = Turned(orthographic);
        for (const Vector3& world : {Vector3(0, 0, 0), Vector3(2.5f, -1, 4), Vector3(-3, 3, 20)}) {
            const Vector3 screen = c.WorldToScreenPoint(world);
            EXPECT_GT(screen.z, 0.0f);
            ExpectNear(c.ScreenToWorldPoint(screen), world);
        }
        // The drawing matrices put the point at the same place in the picture.
        const Vector3 world(2.5f, -1, 4);
        const Vector3 ndc = (c.GetProjectionMatrix() * c.GetWorldToView()).MultiplyPoint(world);
        const Vector3 viewport = c.WorldToViewportPoint(world);
        EXPECT_NEAR(ndc.x, viewport.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(ndc.y, viewport.y * 2 - 1, 1e-4f);
        // And the other way: pixel and depth survive.
        const Vector3 screen(100, 400, 7);
        ExpectNear(c.WorldToScreenPoint(c.ScreenToWorldPoint(screen)), screen);
    }
}

TEST(CameraProjection, ScreenCentreAndCornersOfAPlainCamera) {
    CameraProjection c;
    c.fieldOfView = 90.0f;
    c.surfaceWidth = 200;
    c.surfaceHeight = 100;
    // Depth 10, 90 degrees: the picture's top edge is 10 above the axis, the right edge 20 aside.
    ExpectNear(c.WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(100, 50, 10));
    ExpectNear(c.WorldToScreenPoint(Vector3(20, 10, 10)), Vector3(200, 100, 10));
    ExpectNear(c.ScreenToWorldPoint(Vector3(0, 0, 10)), Vector3(-20, -10, 10));
    // A viewport on the right half only: the centre of that half is the view's centre.
    c.viewport = Rect(0.5f, 0, 0.5f, 1);
    EXPECT_EQ(c.GetPixelRect(), Rect(100, 0, 100, 100));
    ExpectNear(c.WorldToScreenPoint(Vector3(0, 0, 10)), Vector3(150, 50, 10));
    ExpectNear(c.ViewportToWorldPoint(Vector3(1, 1, 10)), Vector3(10, 10, 10));
}

TEST(CameraProjection, ScreenPointToRayHitsTheProjectedPoint) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        const CameraProjection c = Turned(orthographic);
        const Vector3 target(1.5f, 0.5f, 3.0f);
        const Vector3 screen = c.WorldToScreenPoint(target);
        const Ray ray = c.ScreenPointToRay(Vector2(screen.x, screen.y));
        // The ray starts on the near plane and passes through the target.
        EXPECT_NEAR(c.WorldToScreenPoint(ray.origin).z, c.nearClipPlane, 1e-3f);
        const float along = Vector3::Dot(target - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), target);
        if (orthographic) ExpectNear(ray.direction, c.GetForward(), 1e-5f);
    }
}

TEST(CameraProjection, FrustumSidePlanesSeparateInsideFromOutside) {
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        CameraProjection c = Turned(orthographic);
        c.nearClipPlane = 0.5f;
        c.farClipPlane = 50.0f;
        const auto planes = c.GetFrustumPlanes();
        const float depth = 10.0f, eps = 0.02f;
        // Just inside and just outside the middle of each side, in viewport terms, at depth 10;
        // then the near and far planes along the axis.
        const Vector3 probes[6][2] = {
            {{eps, 0.5f, depth}, {-eps, 0.5f, depth}},
            {{1 - eps, 0.5f, depth}, {1 + eps, 0.5f, depth}},
            {{0.5f, eps, depth}, {0.5f, -eps, depth}},
            {{0.5f, 1 - eps, depth}, {0.5f, 1 + eps, depth}},
            {{0.5f, 0.5f, 0.5f + eps}, {0.5f, 0.5f, 0.5f - eps}},
            {{0.5f, 0.5f, 50 - eps}, {0.5f, 0.5f, 50 + eps}},
        };
        for (int side = 0; side < 6; ++side) {
            SCOPED_TRACE(side);
            const Vector3 inside = c.ViewportToWorldPoint(probes[side][0]);
            const Vector3 outside = c.ViewportToWorldPoint(probes[side][1]);
            EXPECT_TRUE(planes[side].GetSide(inside));
            EXPECT_FALSE(planes[side].GetSide(outside));
        }
        // The box test agrees: a box in view, one behind the camera, one straddling a side.
        EXPECT_TRUE(FrustumIntersects(planes, Bounds(c.ViewportToWorldPoint({0.5f, 0.5f, 10}), Vector3::one())));
        EXPECT_FALSE(FrustumIntersects(planes, Bounds(c.ViewportToWorldPoint({0.5f, 0.5f, -5}), Vector3::one())));
        EXPECT_TRUE(FrustumIntersects(planes, Bounds(c.ViewportToWorldPoint({1.0f, 0.5f, 10}), Vector3(0.2f, 0.2f, 0.2f))));
        EXPECT_FALSE(FrustumIntersects(planes, Bounds(c.ViewportToWorldPoint({1.5f, 0.5f, 10}), Vector3(0.2f, 0.2f, 0.2f))));
    }
}

}  // namespace
