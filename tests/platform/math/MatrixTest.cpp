#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/Near.h"

namespace {

using namespace Engine;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    TestSupport::ExpectNear(actual, expected, tolerance);
}

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(actual(row, col), expected(row, col), tolerance) << "at (" << row << ", " << col << ")";
}

struct Placement {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

const Placement kPlacements[] = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
    {{-4, 0.5f, 10}, Quaternion::Euler(30, -20, 75), {2, 3, 0.5f}},
    {{0, -1, 0}, Quaternion::AngleAxis(200, {1, 1, 0}), {-1, 1, 1}},
    {{7, 7, -7}, Quaternion::Euler(90, 45, 0), {0.25f, -2, 4}},
};

TEST(Matrix, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({5, 6, 7});
    EXPECT_EQ(t.m[12], 5.0f);
    EXPECT_EQ(t.m[14], 7.0f);
    EXPECT_EQ(t(0, 3), 5.0f);
    EXPECT_EQ(t(2, 3), 7.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 5));
    EXPECT_EQ(t.GetPosition(), Vector3(5, 6, 7));

    Matrix4x4 m = Matrix4x4::Zero();
    m.SetColumn(1, {1, 2, 3, 4});
    m.SetRow(3, {9, 8, 7, 6});
    EXPECT_EQ(m(2, 1), 3.0f);
    EXPECT_EQ(m(3, 1), 8.0f);  // the row overwrote the column's last element
    EXPECT_EQ(m.Transpose()(1, 3), 8.0f);
    EXPECT_EQ(m.Transpose().Transpose(), m);
    EXPECT_TRUE(Matrix4x4().IsIdentity());
}

TEST(Matrix, TrsMatchesScaleThenRotateThenMove) {
    const Vector3 points[] = {{1, 0, 0}, {0.5f, -2, 3}};
    for (const Placement& p : kPlacements) {
        const Matrix4x4 trs = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        ExpectMatrixNear(trs, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(p.rotation) * Matrix4x4::Scale(p.scale));
        for (const Vector3& v : points) {
            ExpectNear(trs.MultiplyPoint3x4(v), p.position + p.rotation * Vector3::Scale(p.scale, v));
            ExpectNear(trs.MultiplyPoint(v), trs.MultiplyPoint3x4(v));
            ExpectNear(trs.MultiplyVector(v), p.rotation * Vector3::Scale(p.scale, v));
        }
    }
}

TEST(Matrix, TrsTimesInverseIsIdentity) {
    for (const Placement& p : kPlacements) {
        const Matrix4x4 trs = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        ExpectMatrixNear(trs * trs.Inverse(), Matrix4x4::Identity());
        ExpectMatrixNear(trs.Inverse() * trs, Matrix4x4::Identity());
        ExpectNear(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4({3, -1, 2})), {3, -1, 2});
    }
    // A projective matrix inverts too.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100);
    ExpectMatrixNear(projection * projection.Inverse(), Matrix4x4::Identity());
}

TEST(Matrix, SingularMatrixInvertsToZero) {
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
}

TEST(Matrix, DeterminantIsTheVolumeScale) {
    const struct {
        Vector3 scale;
        float expected;
    } cases[] = {{{1, 1, 1}, 1}, {{2, 3, 4}, 24}, {{-1, 1, 1}, -1}, {{-2, -1, 0.5f}, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(Matrix4x4::TRS({4, 5, 6}, Quaternion::Euler(33, 66, 99), c.scale).Determinant(), c.expected, 1e-4f);
    const Matrix4x4 a = Matrix4x4::Perspective(45, 2, 1, 10), b = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 30, 0), {2, 2, 2});
    EXPECT_NEAR((a * b).Determinant(), a.Determinant() * b.Determinant(), 1e-3f);
}

TEST(Matrix, NegativeScaleMirrors) {
    const struct {
        Quaternion rotation;
        Vector3 scale, point, expected;
    } cases[] = {
        {Quaternion::Identity(), {-1, 1, 1}, {1, 0, 0}, {-1, 0, 0}},
        {Quaternion::Identity(), {-1, 1, 1}, {0, 1, 1}, {0, 1, 1}},
        {Quaternion::Identity(), {1, -2, 1}, {1, 1, 1}, {1, -2, 1}},
        {Quaternion::Euler(0, 90, 0), {-1, 1, 1}, {1, 0, 0}, {0, 0, 1}},  // mirrored, then turned
        {Quaternion::Identity(), {-1, -1, -1}, {1, 2, 3}, {-1, -2, -3}},
    };
    for (const auto& c : cases) {
        const Matrix4x4 trs = Matrix4x4::TRS(Vector3::zero(), c.rotation, c.scale);
        ExpectNear(trs.MultiplyPoint(c.point), c.expected);
        ExpectNear(trs.MultiplyPoint3x4(c.point), c.expected);
    }
}

TEST(Matrix, DecompositionRebuildsTheMatrix) {
    for (const Placement& p : kPlacements) {
        const Matrix4x4 trs = Matrix4x4::TRS(p.position, p.rotation, p.scale);
        ExpectNear(trs.GetPosition(), p.position);
        ExpectMatrixNear(Matrix4x4::TRS(trs.GetPosition(), trs.GetRotation(), trs.GetLossyScale()), trs);
        if (p.scale.x > 0 && p.scale.y > 0 && p.scale.z > 0) {
            ExpectNear(trs.GetLossyScale(), p.scale);
            EXPECT_NEAR(std::fabs(Quaternion::Dot(trs.GetRotation(), p.rotation)), 1.0f, 1e-5f);
        }
    }
    // A mirror in x alone reads back exactly as built.
    const Matrix4x4 mirrored = Matrix4x4::TRS({}, Quaternion::Euler(10, 20, 30), {-2, 1, 1});
    ExpectNear(mirrored.GetLossyScale(), {-2, 1, 1});
    EXPECT_NEAR(std::fabs(Quaternion::Dot(mirrored.GetRotation(), Quaternion::Euler(10, 20, 30))), 1.0f, 1e-5f);
}

TEST(Matrix, ProductComposesTransforms) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20, 0, 45), {1, 2, 1});
    const Matrix4x4 b = Matrix4x4::Perspective(70, 1.2f, 0.5f, 50) * Matrix4x4::Translate({0, 0, -5});
    const Vector3 p(0.5f, -0.25f, 1);
    ExpectNear((b * a).MultiplyPoint(p), b.MultiplyPoint(a.MultiplyPoint(p)));
    ExpectNear((a * Matrix4x4::Identity()).MultiplyPoint(p), a.MultiplyPoint(p));
    const Vector4 h = a * Vector4(p.x, p.y, p.z, 1);
    ExpectNear(Vector3(h), a.MultiplyPoint3x4(p));
    EXPECT_EQ(h.w, 1.0f);
    // Rotate agrees with the quaternion on directions.
    const Quaternion q = Quaternion::AngleAxis(123, {1, -1, 2});
    ExpectNear(Matrix4x4::Rotate(q).MultiplyVector({0, 3, 4}), q * Vector3(0, 3, 4));
    // Directions ignore translation.
    ExpectNear(Matrix4x4::Translate({9, 9, 9}).MultiplyVector({1, 2, 3}), {1, 2, 3});
}

TEST(Matrix, PerspectiveMapsTheFrustumToTheClipCube) {
    const float fov = 60, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const struct {
        Vector3 view, clip;
    } cases[] = {
        {{0, 0, -zNear}, {0, 0, -1}},
        {{0.1f, -0.05f, -zNear}, {0.1f / (zNear * halfHeight * aspect), -0.05f / (zNear * halfHeight), -1}},
        {{0, 0, -zFar}, {0, 0, 1}},
        {{0, zNear * halfHeight, -zNear}, {0, 1, -1}},
        {{aspect * 10 * halfHeight, -10 * halfHeight, -10}, {1, -1, 0.940582f}},
    };
    for (const auto& c : cases) ExpectNear(p.MultiplyPoint(c.view), c.clip, 2e-4f);
}

TEST(Matrix, OrthoMapsTheBoxToTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 6, -1, 3, 0.5f, 10.5f);
    ExpectNear(o.MultiplyPoint({-2, -1, -0.5f}), {-1, -1, -1});
    ExpectNear(o.MultiplyPoint({6, 3, -10.5f}), {1, 1, 1});
    ExpectNear(o.MultiplyPoint({2, 1, -5.5f}), {0, 0, 0});
}

TEST(Matrix, LookAtPlacesAnObjectFacingTheTarget) {
    const struct {
        Vector3 from, to, up;
    } cases[] = {{{0, 0, 0}, {0, 0, 5}, {0, 1, 0}}, {{1, 2, 3}, {4, 2, -1}, {0, 1, 0}}, {{0, 5, 0}, {0, 0, 0}, {0, 0, 1}}};
    for (const auto& c : cases) {
        const Matrix4x4 m = Matrix4x4::LookAt(c.from, c.to, c.up);
        ExpectNear(m.GetPosition(), c.from);
        ExpectNear(m.MultiplyPoint3x4(Vector3::forward() * Vector3::Distance(c.from, c.to)), c.to);
        EXPECT_GT(Vector3::Dot(m.MultiplyVector(Vector3::up()), c.up), 0.0f);
    }
}

}  // namespace
