#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/Near.h"

namespace {

using namespace Engine;

using TestSupport::ExpectNear;

// Two quaternions are the same rotation when they move the three axes alike; this also accepts
// q against -q and is much finer than Angle() near zero.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f) {
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        const Vector3 pa = a * axis, pb = b * axis;
        if ((pa - pb).Magnitude() > tolerance)
            return ::testing::AssertionFailure() << a.ToString() << " and " << b.ToString() << " differ on " << axis.ToString()
                                                 << ": " << pa.ToString() << " vs " << pb.ToString();
    }
    return ::testing::AssertionSuccess();
}

TEST(Quaternion, EulerRotationsFollowTheAxisConventions) {
    const struct {
        Vector3 euler, input, expected;
    } cases[] = {
        // One axis at a time.
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, -90, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 450, 0}, {0, 0, 1}, {1, 0, 0}},
        // Z applies first, then X, then Y.
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{90, 90, 90}, {0, 0, 1}, {0, -1, 0}},
        {{0, 90, 90}, {0, 1, 0}, {0, 0, 1}},
        {{30, 0, 0}, {0, 2, 0}, {0, 2 * std::cos(30 * Mathf::Deg2Rad), 2 * std::sin(30 * Mathf::Deg2Rad)}},
    };
    for (const auto& c : cases) {
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
        Quaternion q;
        q.SetEulerAngles(c.euler);
        ExpectNear(q * c.input, c.expected);
    }
}

TEST(Quaternion, EulerIsYAfterXAfterZ) {
    for (float x : {-70.0f, 0.0f, 25.0f, 90.0f})
        for (float y : {-120.0f, 0.0f, 40.0f, 180.0f})
            for (float z : {-15.0f, 0.0f, 75.0f, 300.0f}) {
                const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up()) * Quaternion::AngleAxis(x, Vector3::right()) *
                                            Quaternion::AngleAxis(z, Vector3::forward());
                EXPECT_TRUE(SameRotation(Quaternion::Euler(x, y, z), composed)) << x << ", " << y << ", " << z;
            }
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion a = Quaternion::Euler(10, 70, -30), b = Quaternion::AngleAxis(50, {1, 2, 3});
    const Vector3 points[] = {{1, 0, 0}, {0.3f, -2, 5}};
    for (const Vector3& p : points) ExpectNear((a * b) * p, a * (b * p), 1e-4f);
    Quaternion c = a;
    c *= b;
    EXPECT_TRUE(SameRotation(c, a * b));
    // Rotating keeps lengths.
    EXPECT_NEAR((a * Vector3(0.3f, -2, 5)).Magnitude(), Vector3(0.3f, -2, 5).Magnitude(), 1e-4f);
}

TEST(Quaternion, EulerAnglesRoundTripOverAGrid) {
    // Includes the gimbal lock (x = +-90) and angles just beside it.
    const float xs[] = {-90, -89.99f, -60, -45, 0, 10, 45, 89, 89.99f, 90, 90.01f, 135, 180, 270};
    const float ys[] = {-30, 0, 45, 135, 200, 359.5f};
    const float zs[] = {-170, 0, 30, 90, 181};
    for (float x : xs)
        for (float y : ys)
            for (float z : zs) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.GetEulerAngles();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    EXPECT_LT(e[i], 360.0f);
                }
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-4f)) << x << ", " << y << ", " << z << " -> " << e.ToString();
            }
}

TEST(Quaternion, EulerAnglesReadBackInRange) {
    const struct {
        Vector3 euler, expected;
    } cases[] = {
        {{30, 200, -40}, {30, 200, 320}},
        {{-45, -90, 10}, {315, 270, 10}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -1e-3f, 0}, {0, 359.999f, 0}},
        // Gimbal lock: z folds into y (y - z at +90, y + z at -90).
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.euler).GetEulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Compare on the circle so that 359.9999 and 0 count as close.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.expected[i]), 0.0f, 2e-3f) << c.euler.ToString() << " -> " << e.ToString();
        }
    }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpClose) {
    const struct {
        Vector3 forward, up;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},   {{0, 0, -3}, {0, 1, 0}}, {{1, 0, 1}, {0, 2, 0.5f}}, {{0, 1, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}},  {{-2, 5, 0.1f}, {0, 1, 0}}, {{0.3f, -0.2f, 0.9f}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::forward(), c.forward.Normalized());
        ExpectNear(q * Vector3::up(), Vector3::ProjectOnPlane(c.up, c.forward).Normalized());
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::forward(), Vector3::right()), Quaternion::Euler(0, 0, -90)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::down(), Vector3::forward()), Quaternion::Euler(90, 0, 0)));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::Identity()));
    // Up parallel to forward (or missing): forward is still reached.
    const Vector3 forwards[] = {{0, 1, 0}, {0, -4, 0}};
    for (const Vector3& f : forwards) ExpectNear(Quaternion::LookRotation(f) * Vector3::forward(), f.Normalized());
    ExpectNear(Quaternion::LookRotation({1, 0, 0}, Vector3::zero()) * Vector3::forward(), {1, 0, 0});
}

TEST(Quaternion, FromToRotationTakesTheShortestTurn) {
    const struct {
        Vector3 from, to;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {3, 0, 0}},  {{1, 2, 3}, {-2, 0.5f, 1}}, {{1, 0, 0}, {1, 0, 0}},
        {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, -5}}, {{0, 1, 0}, {0, -1, 0}},    {{1, 1, 0}, {-1, -1, 1e-7f}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized(), 1e-4f);
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, Vector3::Angle(c.from, c.to), 0.05f) << c.from.ToString() << " -> " << c.to.ToString();
    }
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::Identity()));
}

TEST(Quaternion, AngleBetweenRotations) {
    const Quaternion q = Quaternion::Euler(20, 50, 80);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    const struct {
        Quaternion a, b;
        float expected;
    } cases[] = {
        {Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 90, 0), 60},
        {Quaternion::Identity(), Quaternion::Euler(0, 180, 0), 180},
        {Quaternion::Identity(), Quaternion::Euler(0, 270, 0), 90},
        {Quaternion::Euler(90, 0, 0), Quaternion::Euler(0, 0, 90), 120},
        {q, q, 0},
        {q, negated, 0},  // the same rotation
        {Quaternion::Identity(), Quaternion::AngleAxis(0.1f, Vector3::up()), 0},  // below the resolution of the dot
        {Quaternion::Identity(), Quaternion::AngleAxis(10, {1, 1, 0}), 10},
    };
    for (const auto& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.expected, 0.02f) << c.a.ToString() << " " << c.b.ToString();
}

TEST(Quaternion, EqualityIsTheDotRule) {
    const Quaternion q = Quaternion::Euler(20, 50, 80);
    EXPECT_TRUE(q == Quaternion::Euler(20, 50, 80));
    EXPECT_TRUE(q == Quaternion::Euler(20, 50, 80.05f));  // dot 0.9999999
    EXPECT_FALSE(q == Quaternion::Euler(20, 50, 80.5f));
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_TRUE(Quaternion() == Quaternion::Identity());
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion rotations[] = {Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(170, {0, 1, 1}), Quaternion::Identity()};
    for (const Quaternion& q : rotations) {
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
        EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
        ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, -2, 3)), {1, -2, 3}, 1e-4f);
    }
    // A scaled quaternion inverts to the scaled-down conjugate.
    const Quaternion doubled(0, 0, 0, 2);
    EXPECT_FLOAT_EQ(Quaternion::Inverse(doubled).w, 0.5f);
}

TEST(Quaternion, AngleAxisRoundTrip) {
    const struct {
        float angle;
        Vector3 axis;
    } cases[] = {{90, {0, 1, 0}}, {45, {0, 0, 3}}, {170, {1, 1, 1}}, {300, {1, 0, 0}}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        ExpectNear(axis, c.axis.Normalized());
    }
    ExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right());
    EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::Identity()));
}

TEST(Quaternion, InterpolationsTakeTheShortWay) {
    const Quaternion a = Quaternion::Identity(), b = Quaternion::Euler(0, 90, 0);
    const Quaternion bNegated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Nearly equal inputs take the straight path without dividing by a vanishing sine.
    const Quaternion near = Quaternion::Euler(0, 0.01f, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, near, 0.5f), Quaternion::Euler(0, 0.005f, 0), 1e-5f));

    const Quaternion lerped = Quaternion::Lerp(a, bNegated, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(lerped, Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 5.0f), b));
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200), to));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(to, to, 5), to));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 0), from));
}

TEST(Quaternion, NormalizeAndToString) {
    const Quaternion q = Quaternion::Normalize({0, 3, 0, 4});
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).Normalized() == Quaternion::Identity());
    EXPECT_EQ(Quaternion::Identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    EXPECT_EQ(Quaternion(0.5f, -0.25f, 0.123456f, 0.8f).ToString(), "(0.50000, -0.25000, 0.12346, 0.80000)");
}

}  // namespace
