#include "geometry/VectorTools.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using Engine::Vector3;
using Quorvel::Tools::VectorTools;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct BinaryCase {
    const char* label;
    std::function<Vector3(const Vector3&, const Vector3&, const Vector3&)> withMask;
    std::function<Vector3(const Vector3&, const Vector3&)> withoutMask;
    Vector3 a;
    Vector3 b;
    Vector3 mask;
    Vector3 expectedMasked;
    Vector3 expectedAll;
};

class BinaryOperationTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryOperationTest, MaskSelectsOnlyComponentsEqualToOne) {
    const BinaryCase& c = GetParam();
    EXPECT_EQ(c.withMask(c.a, c.b, c.mask), c.expectedMasked);
    EXPECT_EQ(c.withoutMask(c.a, c.b), c.expectedAll);
}

// The mask (1, 0.5, -1) selects x only.
INSTANTIATE_TEST_SUITE_P(
    Operations, BinaryOperationTest,
    testing::Values(
        BinaryCase{"Multiply", [](auto& a, auto& b, auto& m) { return VectorTools::MultiplyComponents(a, b, m); },
                   [](auto& a, auto& b) { return VectorTools::MultiplyComponents(a, b); }, {2, 3, 4}, {-1, 2, 0.5f}, {1, 0.5f, -1}, {-2, 3, 4}, {-2, 6, 2}},
        BinaryCase{"Add", [](auto& a, auto& b, auto& m) { return VectorTools::AddComponents(a, b, m); },
                   [](auto& a, auto& b) { return VectorTools::AddComponents(a, b); }, {2, 3, 4}, {-1, 2, 0.5f}, {1, 0.5f, -1}, {1, 3, 4}, {1, 5, 4.5f}},
        BinaryCase{"Substract", [](auto& a, auto& b, auto& m) { return VectorTools::SubstractComponents(a, b, m); },
                   [](auto& a, auto& b) { return VectorTools::SubstractComponents(a, b); }, {2, 3, 4}, {-1, 2, 0.5f}, {1, 0.5f, -1}, {3, 3, 4}, {3, 1, 3.5f}},
        BinaryCase{"Divide", [](auto& a, auto& b, auto& m) { return VectorTools::DivideComponents(a, b, m); },
                   [](auto& a, auto& b) { return VectorTools::DivideComponents(a, b); }, {2, 3, 4}, {-1, 2, 0.5f}, {1, 0.5f, -1}, {-2, 3, 4}, {-2, 1.5f, 8}},
        BinaryCase{"SignWithMaskTakesTheSignOnly", [](auto& a, auto& b, auto& m) { return VectorTools::SignComponents(a, b, m); },
                   [](auto& a, auto& b) { return VectorTools::SignComponents(a, b); }, {2, 3, 4}, {-3, 0, -0.5f}, {1, 1, 0}, {-2, 3, 4}, {-6, 0, -2}},
        BinaryCase{"ApplyMask", [](auto& a, auto& b, auto& m) { return VectorTools::ApplyMask(a, b, m); },
                   [](auto& a, auto& b) { return VectorTools::ApplyMask(a, b, {1, 1, 1}); }, {2, 3, 4}, {-1, 2, 0.5f}, {0, 1, 1.0001f}, {2, 2, 4}, {-1, 2, 0.5f}}),
    [](const testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.label); });

TEST(VectorToolsTest, ComponentsNotZeroAndValidate) {
    EXPECT_EQ(VectorTools::ComponentsNotZero({0, -0.001f, 5}), Vector3(0, 1, 1));
    EXPECT_EQ(VectorTools::ComponentsNotZero({-0.0f, 0, 0}), Vector3(0, 0, 0));
    const Vector3 validated = VectorTools::Validate({kInf, -kInf, 2}, {7, 8, 9});
    EXPECT_EQ(validated.x, 7.0f);
    EXPECT_EQ(validated.y, -kInf);  // only positive infinity is replaced
    EXPECT_EQ(validated.z, 2.0f);
}

}  // namespace
