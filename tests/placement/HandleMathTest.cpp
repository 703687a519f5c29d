#include <gtest/gtest.h>

#include <cmath>

#include "placement/HandleMath.h"
#include "platform/math/Mathf.h"

using namespace Configurator;
using Engine::Vector2;
using Engine::Vector3;
using Sub = HandleSubHandle;

TEST(HandleMath, QuadrantMultipliersFallBackToOneWhereDirParamIsShortOrOnAnAxis) {
    const std::vector<Vector2> two{{-1.2f, 2.6f}, {0.4f, -1.0f}};
    struct Case {
        Vector3 q;
        Vector2 expected;
    };
    const Case cases[] = {
        {{1, 1, 0}, {-1, 3}},   // quadrant 0, rounded
        {{1, -1, 0}, {0, -1}},  // quadrant 1
        {{-1, -1, 0}, {1, 1}},  // quadrant 2: no entry
        {{-1, 1, 0}, {1, 1}},   // quadrant 3: no entry
        {{0, 1, 0}, {1, 1}},    // on an axis
        {{1, 0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        const Vector2 m = HandleMath::QuadrantMultipliers(c.q, two);
        EXPECT_EQ(m.x, c.expected.x) << c.q.x << "," << c.q.y;
        EXPECT_EQ(m.y, c.expected.y) << c.q.x << "," << c.q.y;
    }
    // -(a dy + b dx) / 2 x rotateFactor / width
    EXPECT_FLOAT_EQ(HandleMath::ZRingDegrees(Vector2(-1, 3), 10, 20, 100, 100), -(3 * 20 - 10) / 2.0f);
}

TEST(HandleMath, XyScaleChangeDependsOnWhereTheHandleWasHit) {
    struct Case {
        Vector3 q;
        float dx, dy;
        float expected;  // each component, before the factor
    };
    const Case cases[] = {
        {{0.05f, 0.5f, 1}, 10, 2, 10},    // |q.x| < 0.1, across: sign(q.y) dx
        {{0.05f, -0.5f, 1}, 10, 2, -10},
        {{0.05f, 0.5f, 1}, 2, 10, -10},   // along: -dy
        {{1, 0.05f, 1}, 10, 2, -10},      // |q.y| < 0.1, across: -sign(q.y) dx
        {{1, 0.05f, 1}, 2, 10, -10},      // along: -dy
        {{1, 1, 0.05f}, 10, 2, -10},      // |q.z| < 0.1, across: -sign(q.y) dx
        {{1, 1, 0.05f}, 2, 10, 10},       // along: +dy
        {{1, 1, 1}, 10, 2, 0},            // nowhere near an axis
    };
    for (const Case& c : cases) {
        const Vector3 d = HandleMath::ScaleChange(Sub::XY, c.q, c.dx, c.dy, 1.0f, 1.0f);
        EXPECT_FLOAT_EQ(d.x, c.expected);
        EXPECT_FLOAT_EQ(d.z, c.expected);
    }
    EXPECT_FLOAT_EQ(HandleMath::ScaleChange(Sub::Z, {1, 1, 1}, 10, 10, 1, 1).x, 0.0f);
    EXPECT_FLOAT_EQ(HandleMath::RemoteScaleChange(Sub::None, 2, -10, 1, 1).x, 10.0f);
    EXPECT_FLOAT_EQ(HandleMath::RemoteScaleChange(Sub::X, 4, 0, 1, 2).x, -2.0f);
}

TEST(HandleMath, BoundScaleNeverGivesANonFiniteOrTooSmallScale) {
    struct Case {
        Vector3 in;
        Sub sub;
        Vector3 expected;
    };
    const float inf = Engine::Mathf::Infinity;
    const Case cases[] = {
        {{1, 0, 1}, Sub::Y, {1, 1.0f / 1.5f, 1}},   // a zero height is corrected on y
        {{0, 0, 0}, Sub::XY, {0.5f, 0.5f, 0.5f}},  // not corrected (xy), floored
        {{NAN, 1, 1}, Sub::X, {1, 1, 1}},
        {{inf, 1, 1}, Sub::X, {1, 1, 1}},
        {{3, 1, 1}, Sub::Z, {3, 1, 1}},           // other sub-handles are not corrected
        {{-2, -1, 1}, Sub::X, {0.5f, 0.5f, 0.5f}},  // |x / y| = 2 -> (1.5 y, y, y), then the floor
    };
    for (const Case& c : cases) {
        const Vector3 s = HandleMath::BoundScale(c.in, c.sub, 0.5f, 0.5f);
        EXPECT_NEAR(s.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(s.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(s.z, c.expected.z, 1e-5f);
    }
    EXPECT_FLOAT_EQ(HandleMath::SafeWidth(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(HandleMath::SafeWidth(NAN), 1.0f);
}
