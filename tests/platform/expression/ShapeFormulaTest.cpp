// The rail shape formulas the configurator composes (arc and rising double curve), evaluated here
// against the same curves computed directly.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "ExpressionTestSupport.h"

namespace {

using namespace ExpressionTest;
using Engine::Expression::Evaluate;
using Engine::Expression::Parse;

std::string Number(double value) {
    std::array<char, 32> buffer{};
    auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

// The double-curve rise for a swing gate wider than 3.5: two curved pieces of chord c and radius R
// joined by a straight piece of length L, total rise h, centred on width/n/2.
struct DoubleCurve {
    double c = 0.8946, h = 0.25, radius = 3.1128, straight = 0.395, n = 2;

    std::string Formula() const {
        const std::string w = "[$width]";
        const std::string nText = Number(n), half = Number(straight / 2), chordHalf = Number(c / 2);
        const std::string x1 = w + " / " + nText + "/2 - " + half + " - " + chordHalf;
        const std::string x2 = w + " / " + nText + "/2 - " + half;
        const std::string x3 = w + " / " + nText + "/2 + " + half;
        const std::string x4 = w + " / " + nText + "/2 + " + half + " + " + chordHalf;
        const std::string r = Number(radius);
        const std::string s = r + "-Sqrt(Pow(" + r + ",2)-Pow(" + Number(c) + "/2,2))";
        const double sValue = Rise1();
        const std::string rise = s + " - ( Sqrt(Pow(" + r + ",2)-Pow(x-(" + w + "/" + nText + "/2-" + chordHalf +
                                 "-" + Number(straight) + "/2),2)) - Sqrt(Pow(" + r + ",2)-Pow(" + Number(c) +
                                 "/2,2)) )";
        const std::string slope = Number(sValue) + "+(" + Number(h - sValue) + "-" + Number(sValue) + ")*(x-(" + w +
                                  "/4-" + half + "))/(" + Number(straight) + ")";
        const std::string crest = "(" + Number(h - sValue) + ") + ( Sqrt(Pow(" + r + ",2)-Pow((" + chordHalf +
                                  "-(x-" + w + "/" + nText + "/2-" + Number(straight) + "/2)),2)) - Sqrt(Pow(" + r +
                                  ",2)-Pow(" + Number(c) + "/2,2)) )";
        return "if(x <= " + x1 + ",0,if(" + x1 + " < x and x <= " + x2 + "," + rise + ",if(" + x2 +
               " < x and x <= " + x3 + "," + slope + ",if((" + x3 + " < x and x <= " + x4 + "),(" + crest + "),(" +
               Number(h) + ")))))";
    }

    // The rise of one curved piece.
    double Rise1() const { return radius - std::sqrt(radius * radius - c * c / 4); }

    double At(double x, double width) const {
        const double centre = width / n / 2;
        const double x1 = centre - straight / 2 - c / 2, x2 = centre - straight / 2;
        const double x3 = centre + straight / 2, x4 = x3 + c / 2;
        const double s = Rise1(), base = std::sqrt(radius * radius - c * c / 4);
        if (x <= x1) return 0;
        if (x <= x2) return s - (std::sqrt(radius * radius - (x - x1) * (x - x1)) - base);
        if (x <= x3) return s + (h - 2 * s) * (x - x2) / straight;
        if (x <= x4) return (h - s) + (std::sqrt(radius * radius - (c / 2 - (x - x3)) * (c / 2 - (x - x3))) - base);
        return h;
    }
};

TEST(ExpressionShapeFormula, DoubleCurveMatchesTheCurveItDescribes) {
    const DoubleCurve curve;
    const double width = 4.0;
    auto parsed = Parse(curve.Formula());
    ASSERT_TRUE(parsed.IsValid()) << parsed.Error().message;
    for (int i = 0; i <= 40; ++i) {
        const double x = width / 2 * i / 40;
        Variables variables{{"$width", Value::Number(width)}, {"x", Value::Number(x)}};
        Result result = Evaluate(parsed, ContextOver(variables));
        ASSERT_TRUE(result.Ok()) << result.Error();
        EXPECT_NEAR(result.GetValue().AsNumber(), curve.At(x, width), 1e-9) << "x = " << x;
    }
    // It rises from 0 to h.
    Variables start{{"$width", Value::Number(width)}, {"x", Value::Number(0)}};
    Variables end{{"$width", Value::Number(width)}, {"x", Value::Number(width / 2)}};
    EXPECT_EQ(Evaluate(parsed, ContextOver(start)).GetValue().AsNumber(), 0);
    EXPECT_NEAR(Evaluate(parsed, ContextOver(end)).GetValue().AsNumber(), curve.h, 1e-12);
}

TEST(ExpressionShapeFormula, ArcAndItsInverse) {
    const double radius = 8.647, width = 1.2, x0 = 0.15;
    const std::string r = Number(radius), w = Number(width), x0Text = Number(x0);
    const std::string arc = "Sqrt(Pow(" + r + ",2)-Pow(" + w + "/1- (x-" + x0Text + "),2))-Sqrt(Pow(" + r + ",2)-Pow(" +
                            w + "/1,2))";
    auto parsed = Parse(arc);
    auto inverted = Parse("-(" + arc + ")");
    ASSERT_TRUE(parsed.IsValid()) << parsed.Error().message;
    ASSERT_TRUE(inverted.IsValid()) << inverted.Error().message;
    for (int zone = 0; zone <= 9; ++zone) {
        const double x = x0 + width * zone / 9;
        const double expected = std::sqrt(radius * radius - (width - (x - x0)) * (width - (x - x0))) -
                                std::sqrt(radius * radius - width * width);
        Variables variables{{"x", Value::Number(x)}};
        EXPECT_NEAR(Evaluate(parsed, ContextOver(variables)).GetValue().AsNumber(), expected, 1e-12);
        EXPECT_NEAR(Evaluate(inverted, ContextOver(variables)).GetValue().AsNumber(), -expected, 1e-12);
    }
}

}  // namespace
