/*
 * Checks the scalar helpers in Mathf and then the two, three and four component vectors, mostly
 * through tables of inputs and expected results. Comparing vectors with EXPECT_EQ goes through
 * their tolerant ==, whose limits are tested first among the vector tests; where that tolerance
 * would hide an error, single components or squared lengths are compared instead. Quaternions
 * appear just once, to confirm that signed angles and rotations agree on direction.
 */
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace Engine;

using TestSupport::ExpectNear;

// ---- Mathf ----

TEST(Mathf, RoundHalvesGoToTheEvenNeighbour) {
    const struct {
        float value, expected;
    } cases[] = {{0.5f, 0.0f},  {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f}, {-0.5f, 0.0f},
                 {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.49f, 2.0f}, {2.51f, 3.0f}, {-2.51f, -3.0f}};
    for (const auto& c : cases) {
        // Float comparison treats 0 and -0 as equal, so -0.5 may round to either zero.
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << c.value;
    }
}

TEST(Mathf, RoundToWorksOnThePrintedDecimal) {
    // 2.675f is 2.67499995... in binary; rounding the binary value would give 2.67.
    const struct {
        float value;
        int decimals;
        float expected;
    } cases[] = {
        {2.675f, 2, 2.68f},  {2.665f, 2, 2.66f},  {-2.675f, 2, -2.68f}, {1.005f, 2, 1.0f},    {9.995f, 2, 10.0f},
        {0.125f, 2, 0.12f},  {0.135f, 2, 0.14f},  {2.6749f, 2, 2.67f},  {2.6751f, 2, 2.68f},  {1.5f, 3, 1.5f},
        {0.0004f, 3, 0.0f},  {0.0005f, 3, 0.0f},  {0.0006f, 3, 0.001f}, {0.4f, 0, 0.0f},      {0.6f, 0, 1.0f},
        {125.0f, -1, 120.0f}, {135.0f, -1, 140.0f}, {1234.5f, -2, 1200.0f}, {0.0f, 2, 0.0f},  {999.999f, 2, 1000.0f},
    };
    // Ties on the printed decimal go to the even digit: 2.665 gives 2.66 while 2.675 gives 2.68.
    // Negative decimals round to the left of the point, by the same rule: to tens, 125 becomes 120
    // and 135 becomes 140.
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::RoundTo(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals << " decimals";
    // NaN never equals itself, so it needs isnan; an infinity must pass through unchanged.
    EXPECT_TRUE(std::isnan(Mathf::RoundTo(NAN, 2)));
    EXPECT_EQ(Mathf::RoundTo(INFINITY, 2), INFINITY);
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The allowed gap grows with the values: at a million, 0.5 is still close enough and 2 is not,
    // while near 1 a gap of 1e-5 is already too large.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-44f));  // below 8 times the smallest float
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-43f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // An empty range would divide zero by zero; the result is defined as 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, SignRepeatDeltaAngleMoveTowards) {
    // Zero counts as positive, even with its sign bit set, so Sign does not return 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);

    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // The result stays in [0, length): -1 wraps up to 2, and 3 itself wraps to 0.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);

    const struct {
        float current, target, expected;
    } angles[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 540, 180}, {90, -270, 0}, {-30, 30, 60}};
    // The result is the shortest signed turn, in (-180, 180]. From 10 to 350 is 340, which becomes
    // -20; a half turn comes out as +180 even when the target is -180.
    for (const auto& a : angles) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(a.current, a.target), a.expected) << a.current << " -> " << a.target;

    EXPECT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 10.0f), 5.0f);
    // The step is given as a positive size; its direction comes from the target, so 5 goes down to
    // 3.5.
    EXPECT_EQ(Mathf::MoveTowards(5.0f, 1.0f, 1.5f), 3.5f);
}

// ---- Vectors ----

TEST(Vector, EqualityToleranceEdge) {
    // Equal while the squared distance stays below 9.99999944e-11 (a distance just under 1e-5).
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1.0f + 0.9e-5f, 2, 3));
    // 1.01e-5 squared is 1.0201e-10, just over the limit; 0.99e-5 squared is 9.801e-11, just under
    // it.
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(1.01e-5f, 0, 0));
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0.99e-5f, 0, 0));
    EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(0, 0, 1.01e-5f));
    // The squared distance sums over all components.
    EXPECT_TRUE(Vector3(0, 0, 0) == Vector3(0.7e-5f, 0, 0));
    // Each component alone would pass with 4.9e-11, but the three together reach 1.47e-10.
    EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(0.7e-5f, 0.7e-5f, 0.7e-5f));
    EXPECT_TRUE(Vector2(0, 0) == Vector2(0.99e-5f, 0));
    EXPECT_FALSE(Vector2(0, 0) == Vector2(1.01e-5f, 0));
    EXPECT_TRUE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 0.99e-5f));
    EXPECT_FALSE(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, 1.01e-5f));
}

TEST(Vector, NormalizedOfATinyVectorIsZero) {
    const struct {
        Vector3 v, expected;
    } cases[] = {
        {{1e-6f, 0, 0}, Vector3::zero()},
        {{0, 0, 0}, Vector3::zero()},
        {{5e-6f, 5e-6f, 0}, Vector3::zero()},  // magnitude 7.07e-6
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {{0, -3, 4}, {0, -0.6f, 0.8f}},
    };
    // The table brackets the cutoff: a length of 7.07e-6 collapses to zero, 2e-5 becomes a unit
    // vector. The copying and the in-place form must agree on this.
    for (const auto& c : cases) {
        ExpectNear(c.v.Normalized(), c.expected);
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        ExpectNear(inPlace, c.expected);
    }
    // The squared length is compared with exactly zero, because the vectors' own == would also
    // accept a result left at 1e-6.
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vector2(3, 4).Normalized().x, 0.6f, 1e-6f);
    EXPECT_EQ(Vector4(0, 0, 1e-6f, 0).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vector4(0, 0, 0, -2).Normalized().w, -1.0f, 1e-6f);
}

TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    // The three products are cyclic turns of one rule, so swapping two axes in any of them would
    // flip the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    const Vector3 a(1, 2, 3), b(-4, 0.5f, 2);
    EXPECT_EQ(Vector3::Cross(a, b), -Vector3::Cross(b, a));
    // A cross product is perpendicular to both inputs: here it is (2.5, -14, 8.5), and 2.5 - 28 +
    // 25.5 = 0.
    EXPECT_NEAR(Vector3::Dot(Vector3::Cross(a, b), a), 0.0f, 1e-5f);
}

TEST(Vector, AngleAndSignedAngle) {
    const struct {
        Vector3 from, to;
        float expected;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 90},   {{1, 0, 0}, {-1, 0, 0}, 180}, {{2, 0, 0}, {5, 0, 0}, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},   {{0, 0, 0}, {1, 0, 0}, 0},    {{1, 1, 1}, {-1, -1, -1}, 180},
    };
    // A zero vector has no direction and gives 0. For the opposite pairs, a cosine rounded past -1
    // would turn acos into NaN, which EXPECT_NEAR rejects.
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-3f) << c.from.ToString() << c.to.ToString();
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);

    // The signed angle uses the same sense of rotation as the quaternions do.
    const struct {
        Vector3 from, to, axis;
    } signedCases[] = {
        {Vector3::right(), Vector3::back(), Vector3::up()},
        {Vector3::right(), Vector3::forward(), Vector3::up()},
        {Vector3::up(), Vector3::forward(), Vector3::right()},
        {Vector3::right(), {-1, 1, 0}, Vector3::forward()},
        {Vector3::right(), {1, -2, 0}, Vector3::forward()},
    };
    for (const auto& c : signedCases) {
        const float angle = Vector3::SignedAngle(c.from, c.to, c.axis);
        // Turning from by the measured angle about the axis must land on the direction of to. The
        // target is rescaled to the length of from, since a rotation keeps length and (-1, 1, 0)
        // is longer than 1.
        ExpectNear(Quaternion::AngleAxis(angle, c.axis) * c.from, c.to.Normalized() * c.from.Magnitude(), 1e-4f);
    }
    // The loop would still pass if both conventions were reversed together, so this line fixes the
    // sign itself.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::right(), Vector3::back(), Vector3::up()), 90.0f, 1e-4f);
}

TEST(Vector, ProjectionsSplitAVector) {
    const Vector3 v(3, 4, -2);
    const Vector3 normals[] = {{0, 2, 0}, {1, 1, 0}, {-3, 0.5f, 7}};
    // The normals are not of unit length on purpose: projection has to divide by the squared
    // length of n, or the two parts would no longer add up to v.
    for (const Vector3& n : normals) {
        const Vector3 along = Vector3::Project(v, n);
        const Vector3 across = Vector3::ProjectOnPlane(v, n);
        ExpectNear(along + across, v);
        EXPECT_NEAR(Vector3::Dot(across, n), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Cross(along, n).Magnitude(), 0.0f, 1e-4f);
    }
    // The dot product is 8 and the squared length 4, so the normal is scaled by 2.
    ExpectNear(Vector3::Project(v, {0, 2, 0}), {0, 4, 0});
    // With no direction to project on, the part along it is zero and the remainder is all of v, so
    // the two still sum to v.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up()), {1, 1, 0});
    EXPECT_EQ(Vector4::Project({1, 2, 3, 4}, {0, 0, 0, 2}), Vector4(0, 0, 0, 4));
}

TEST(Vector, MoveTowardsAndClampMagnitude) {
    const Vector3 from(1, 1, 1), to(1, 4, 5);  // 5 apart
    // Half of the distance of 5 is covered, so half of the offset (0, 3, 4) is added.
    ExpectNear(Vector3::MoveTowards(from, to, 2.5f), {1, 2.5f, 3});
    EXPECT_EQ(Vector3::MoveTowards(from, to, 5.0f), to);
    EXPECT_EQ(Vector3::MoveTowards(from, to, 50.0f), to);
    ExpectNear(Vector3::MoveTowards(from, to, -5.0f), {1, -2, -3});  // a negative step moves away
    // Start and target coincide, so the distance is zero and must not be divided by.
    EXPECT_EQ(Vector3::MoveTowards(to, to, 1.0f), to);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), Vector2(3, 0));
    EXPECT_EQ(Vector4::MoveTowards({0, 0, 0, 0}, {0, 0, 0, -10}, 3), Vector4(0, 0, 0, -3));

    // The length 5 is scaled by 2.5 / 5; a vector already within the limit, as on the next line,
    // keeps its length.
    ExpectNear(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2});
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 6.0f), Vector3(0, 3, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), Vector2(3, 4));
}

TEST(Vector, ComponentWiseOperations) {
    const Vector3 a(1, -2, 3), b(4, 5, -6);
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, -18));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(1, -2, -6));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(4, 5, 3));
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(2.5f, 1.5f, -1.5f));
    // Lerp clamps its factor, so 3 gives b and -1 gives a. LerpUnclamped goes on past b: for x, 1
    // + 2 * (4 - 1) = 7.
    EXPECT_EQ(Vector3::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(7, 12, -15));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 2, 3), Vector3(1, 5, 7)), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 4 - 10 - 18);

    // Step by step: (5, 3, -3), then (4, 2, -4), (8, 4, -8) and finally (2, 1, -2).
    Vector3 c = a;
    c += b;
    c -= Vector3(1, 1, 1);
    c *= 2;
    c /= 4;
    EXPECT_EQ(c, Vector3(2, 1, -2));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(-a + a, Vector3::zero());
    EXPECT_EQ(Vector2::Scale({2, 3}, {4, -1}), Vector2(8, -3));
    EXPECT_EQ(Vector4::Scale({1, 2, 3, 4}, {2, 2, 2, 0.5f}), Vector4(2, 4, 6, 2));
    EXPECT_EQ(Vector4::Lerp({0, 0, 0, 0}, {4, 4, 4, 4}, 0.25f), Vector4::one());
}

TEST(Vector, IndexingAndConversions) {
    Vector3 v(1, 2, 3);
    // Indexing yields a reference, so the write reaches v and the sum is 1 + 7 + 3.
    v[1] = 7;
    EXPECT_EQ(v[0] + v[1] + v[2], 11.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4.0f);

    // These initialisations rely on implicit conversions; making the conversions explicit would
    // stop them compiling.
    const Vector3 lifted = Vector2(5, 6);
    EXPECT_EQ(lifted.z, 0.0f);
    EXPECT_EQ(lifted.x, 5.0f);
    const Vector2 dropped = Vector3(1, 2, 3);
    EXPECT_EQ(dropped, Vector2(1, 2));
    const Vector4 homogeneous = Vector3(1, 2, 3);
    // The added w is 0, not 1, so a 4x4 matrix would not translate such a vector. Going back drops
    // w without dividing by it.
    EXPECT_EQ(homogeneous, Vector4(1, 2, 3, 0));
    const Vector3 back = Vector4(1, 2, 3, 4);
    EXPECT_EQ(back, Vector3(1, 2, 3));
}

TEST(Vector, ToStringUsesTwoDecimals) {
    EXPECT_EQ(Vector3(1, 0.5f, 0).ToString(), "(1.00, 0.50, 0.00)");
    EXPECT_EQ(Vector3(-1.236f, 100, 0.004f).ToString(), "(-1.24, 100.00, 0.00)");
    EXPECT_EQ(Vector2(0.125f, 3).ToString(), "(0.12, 3.00)");  // exact binary tie: to even
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)");
}

TEST(Vector, NamedDirections) {
    EXPECT_EQ(Vector3::left(), -Vector3::right());
    EXPECT_EQ(Vector3::down(), -Vector3::up());
    EXPECT_EQ(Vector3::back(), -Vector3::forward());
    // The opposites above are only relative to each other; this ties forward to actual
    // coordinates.
    EXPECT_EQ(Vector3::forward(), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3::one(), Vector3(1, 1, 1));
    EXPECT_EQ(Vector2::up(), Vector2(0, 1));
    EXPECT_EQ(Vector2::left(), Vector2(-1, 0));
}

}  // namespace
