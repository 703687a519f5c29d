// The rail shapes of the product forms (arc and double curve, and their inverses), written the way
// the form selection writes them and evaluated at their key points against their geometry; and
// the stored shape records.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "product/ChangeConfiguration.h"
#include "product/ConfigDataShapeFormula.h"
#include "product/ConfigDataShapeInformation.h"
#include "product/Formula.h"
#include "product/FormulaParameters.h"

namespace {

using Quorvel::Math::Formula;
using Quorvel::Math::FormulaParameters;

// A number as the form selection writes it: the shortest text of the float, "." as separator.
std::string N(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void UseWidth(float width) {
    Formula::parameters = std::make_shared<FormulaParameters>();
    Formula::parameters->Floats().Register("$width", width);
}

struct ArcCase {
    const char* what;
    float radius;
    float width;  // of the merged domain
    int n;        // 1: one leaf of a swing gate, 2: a pedestrian gate
    float x0;
    bool inverted;
};

std::string ArcFormula(const ArcCase& c) {
    const std::string r = N(c.radius), w = N(c.width), n = std::to_string(c.n);
    const std::string arc = "Sqrt(Pow(" + r + ",2)-Pow(" + w + "/" + n + "- (x-" + N(c.x0) + "),2))-Sqrt(Pow(" + r + ",2)-Pow(" +
                            w + "/" + n + ",2))";
    return c.inverted ? "-(" + arc + ")" : arc;
}

class ArcTest : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcTest, RisesFromItsEndAndPeaksOneSpanFurther) {
    const ArcCase& c = GetParam();
    const std::string formula = ArcFormula(c);
    const double r = c.radius, span = static_cast<double>(c.width) / c.n;
    const auto geometry = [&](double x) {
        const double value = std::sqrt(r * r - std::pow(span - (x - c.x0), 2)) - std::sqrt(r * r - span * span);
        return c.inverted ? -value : value;
    };
    const double peak = r - std::sqrt(r * r - span * span);
    ASSERT_GT(peak, 0.01);
    const double xs[] = {c.x0, c.x0 + span * 0.25, c.x0 + span * 0.5, c.x0 + span, c.x0 + span * 1.5, c.x0 + 2 * span};
    for (double x : xs) {
        EXPECT_NEAR(Formula::ProcessFormula(formula, static_cast<float>(x)), geometry(x), 2e-5) << formula << " at " << x;
    }
    EXPECT_NEAR(Formula::ProcessFormula(formula, c.x0), 0.0, 1e-5);
    EXPECT_NEAR(Formula::ProcessFormula(formula, static_cast<float>(c.x0 + span)), c.inverted ? -peak : peak, 2e-5);
}

INSTANTIATE_TEST_SUITE_P(Forms, ArcTest,
                         testing::Values(ArcCase{"swing gate leaf", 8.647f, 1.8f, 1, 0.06f, false},
                                         ArcCase{"swing gate leaf, inverted", 8.647f, 1.8f, 1, 0.06f, true},
                                         ArcCase{"pedestrian gate", 2.96f, 1.2f, 2, -0.6f, false},
                                         ArcCase{"pedestrian gate, inverted", 2.96f, 1.2f, 2, 0.0f, true}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct GendarmeCase {
    float width;
    int n;  // 2 for a swing gate, 1 for a pedestrian gate
    bool inverted;
};

// The double curve as the form selection composes it, with the constants it should use.
struct Gendarme {
    float c, h, r, l;
    float s;  // rise of one curved piece, evaluated by the formulas as the selection does
    std::string formula;

    Gendarme(float width, int n, bool inverted) {
        const bool small = width <= 3.5f;
        c = small ? 1.0f : 0.8946f;
        h = small ? 0.165f : 0.25f;
        r = small ? 1.5564f : 3.1128f;
        l = small ? 0.0f : 0.395f;
        const std::string sText = N(r) + "-Sqrt(Pow(" + N(r) + ",2)-Pow(" + N(c) + "/2,2))";
        s = Formula::ProcessFormula(sText);
        formula = Configuration::ChangeConfiguration::GendarmeFormula(width, n);
        if (inverted) formula = "-(" + formula + ")";
    }
};

class GendarmeTest : public testing::TestWithParam<GendarmeCase> {};

TEST_P(GendarmeTest, FollowsItsPiecesFromFlatToFullRise) {
    const GendarmeCase& g = GetParam();
    UseWidth(g.width);
    const Gendarme shape(g.width, g.n, g.inverted);
    const double c = shape.c, h = shape.h, r = shape.r, l = shape.l;
    const double s = r - std::sqrt(r * r - c * c / 4);
    const double sign = g.inverted ? -1.0 : 1.0;
    const double middle = static_cast<double>(g.width) / g.n / 2;
    const double x1 = middle - l / 2 - c / 2, x2 = middle - l / 2, x3 = middle + l / 2, x4 = x3 + c / 2;
    const double chordRise = std::sqrt(r * r - c * c / 4);
    const auto geometry = [&](double x) {
        if (x <= x1) return 0.0;
        if (x <= x2) return s - (std::sqrt(r * r - (x - x1) * (x - x1)) - chordRise);
        if (x <= x3) return s + (h - 2 * s) * (x - x2) / l;
        if (x <= x4) return (h - s) + (std::sqrt(r * r - std::pow(c / 2 - (x - x3), 2)) - chordRise);
        return h;
    };
    EXPECT_NEAR(shape.s, s, 1e-6);
    const auto at = [&](double x) { return Formula::ProcessFormula(shape.formula, static_cast<float>(x)); };

    // The key points of the pieces.
    EXPECT_NEAR(at(x1 - 0.2), 0.0, 1e-6);
    EXPECT_NEAR(at(x1), 0.0, 1e-6);
    EXPECT_NEAR(at(x2), sign * s, 1e-5);
    EXPECT_NEAR(at(x3), sign * (h - s), 1e-5);
    EXPECT_NEAR(at(x4), sign * h, 1e-5);
    EXPECT_NEAR(at(x4 + 0.01), sign * h, 1e-6);
    EXPECT_NEAR(at(x4 + 1.0), sign * h, 1e-6);
    // Inside each piece.
    for (double x : {x1 + (x2 - x1) * 0.3, x1 + (x2 - x1) * 0.7, x2 + (x3 - x2) * 0.5, x3 + (x4 - x3) * 0.4, x3 + (x4 - x3) * 0.9})
        EXPECT_NEAR(at(x), sign * geometry(x), 1e-5) << "at " << x << " in " << shape.formula;
}

INSTANTIATE_TEST_SUITE_P(Forms, GendarmeTest,
                         testing::Values(GendarmeCase{3.0f, 2, false},  // small constants: the curves meet
                                         GendarmeCase{3.5f, 2, false},  // still the small ones
                                         GendarmeCase{3.51f, 2, false},  // a straight piece links the curves
                                         GendarmeCase{4.2f, 2, true},   // inverted, for the intermediate rail
                                         GendarmeCase{1.2f, 1, false},  // pedestrian gate: centred on the width
                                         GendarmeCase{4.0f, 1, false}),  // a wide one: its straight piece is centred too
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ShapeFormulaRecord, EvaluatesItsFormulaAtX) {
    const Configuration::ConfigData::ShapeFormula slope(0.5f, "0.12*x", true);
    EXPECT_EQ(slope.startValue, 0.5f);
    EXPECT_TRUE(slope.isLinear);
    EXPECT_FLOAT_EQ(slope.GetValue(2.0f), 0.24f);
    EXPECT_FLOAT_EQ(Formula::defaultParameters->GetByID("x"), 2.0f);
    EXPECT_FLOAT_EQ(slope.GetValue(-1.0f), -0.12f);
}

TEST(ShapeInformationRecord, IsEmptyOrHasEmptySlots) {
    const Configuration::ConfigData::ShapeInformation none;
    EXPECT_EQ(none.id, "");
    EXPECT_TRUE(none.data.empty());
    const Configuration::ConfigData::ShapeInformation slots("Cintre", 3);
    EXPECT_EQ(slots.id, "Cintre");
    ASSERT_EQ(slots.data.size(), 3u);
    for (const auto& slot : slots.data) {
        EXPECT_TRUE(slot.formula.empty());
        EXPECT_EQ(slot.GetValue(1.0f), 0.0f);
    }
}

}  // namespace
