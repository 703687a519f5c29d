#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

#include "ExpressionTestSupport.h"
#include "platform/expression/Parser.h"

namespace {

using namespace ExpressionTest;
using Engine::Expression::MaxFormulaLength;
using Engine::Expression::MaxNestingDepth;
using Engine::Expression::Parse;

TEST(ExpressionParse, SyntaxErrorsSayWhatAndWhere) {
    const struct {
        const char* text;
        const char* message;
        std::size_t position;
    } cases[] = {
        {"", "Empty formula", 0},
        {"   ", "Empty formula", 0},
        {"(1+2", "Missing ')' to close '(' at position 0", 0},
        {"((1+2)", "Missing ')' to close '(' at position 0", 0},
        {"Sqrt(2", "Missing ')' to close '(' at position 4", 4},
        {"if(1, 2, 3", "Missing ')' to close '(' at position 2", 2},
        {"(1 2)", "Unexpected '2' at position 3", 3},
        {"1+2)", "Unexpected ')' at position 3", 3},
        {"()", "Unexpected ')' at position 1", 1},
        {"1+", "Unexpected end of formula at position 2", 2},
        {"2*3-", "Unexpected end of formula at position 4", 4},
        {"1 <", "Unexpected end of formula at position 3", 3},
        {"1 and", "Unexpected end of formula at position 5", 5},
        {"1 +* 2", "Unexpected '*' at position 3", 3},
        {"2 3", "Unexpected '3' at position 2", 2},
        {"x y", "Unexpected 'y' at position 2", 2},
        {"1 + #", "Unexpected character '#' at position 4", 4},
        {"1 & 2", "Unexpected character '&' at position 2", 2},
        {"1 | 2", "Unexpected character '|' at position 2", 2},
        {"1 ; 2", "Unexpected character ';' at position 2", 2},
        {"1 \"a\"", "Unexpected character '\"' at position 2", 2},
        {"1 \x01", "Unexpected character '\\x01' at position 2", 2},
        {"1 = not 2", "Unexpected 'not' at position 4", 4},
        {"Pow(1,)", "Empty argument at position 6", 6},
        {"Pow(,1)", "Empty argument at position 4", 4},
        {"Pow(1,,2)", "Empty argument at position 6", 6},
        {"if(,1,2)", "Empty argument at position 3", 3},
        {"if(true, 1)", "if needs 3 arguments at position 0", 0},
        {"if(true)", "if needs 3 arguments at position 0", 0},
        {"if(true, 1, 2, 3)", "if needs 3 arguments at position 0", 0},
        {"if true", "Expected '(' after 'if' at position 0", 0},
        {"1 + if", "Expected '(' after 'if' at position 4", 4},
        {"true(1)", "Unexpected '(' at position 4", 4},
        {"'abc", "Missing closing quote for text starting at position 0", 0},
        {"Foo('it''s)", "Missing closing quote for text starting at position 4", 4},
        {"[abc", "Missing ']' for name starting at position 0", 0},
        {"[]", "Empty name at position 0", 0},
        {"1.", "Invalid number '1.' at position 0", 0},
        {"1.x", "Invalid number '1.' at position 0", 0},
        {"2 * 1e", "Invalid number '1e' at position 4", 4},
        {"1e+", "Invalid number '1e+' at position 0", 0},
        {"3else", "Invalid number '3else' at position 0", 0},
        {"1.5.2", "Unexpected '.2' at position 3", 3},
        {"1e999", "Number out of range '1e999' at position 0", 0},
    };
    for (const auto& c : cases) {
        auto parsed = Parse(c.text);
        ASSERT_FALSE(parsed.IsValid()) << c.text;
        EXPECT_EQ(parsed.Error().message, c.message) << c.text;
        EXPECT_EQ(parsed.Error().position, c.position) << c.text;
        EXPECT_EQ(parsed.Text(), c.text);
    }
}

TEST(ExpressionParse, LongTokensAreShortenedInMessages) {
    std::string name(100, 'a');
    auto parsed = Parse("1 " + name);
    ASSERT_FALSE(parsed.IsValid());
    EXPECT_EQ(parsed.Error().message, "Unexpected '" + std::string(32, 'a') + "...' at position 2");
}

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

TEST(ExpressionParse, DeepNestingIsRejectedWithoutExhaustingTheStack) {
    const int deep = 10000;
    const std::string tooDeep[] = {
        Repeat("(", deep) + "1" + Repeat(")", deep),
        Repeat("-", deep) + "1",
        Repeat("not ", deep) + "true",
        Repeat("Sqrt(", deep) + "1" + Repeat(")", deep),
        Repeat("if(1,", deep / 2) + "1" + Repeat(",0)", deep / 2),
        Repeat("(", deep),
    };
    const std::string expected = "Formula nested deeper than " + std::to_string(MaxNestingDepth) + " levels";
    for (const std::string& text : tooDeep) {
        auto parsed = Parse(text);
        ASSERT_FALSE(parsed.IsValid()) << text.substr(0, 20);
        EXPECT_EQ(parsed.Error().message.rfind(expected, 0), 0u) << parsed.Error().message;
    }

    // Nesting within the limit is fine, whatever its kind.
    const int allowed = MaxNestingDepth / 2 - 1;
    const std::string withinLimit[] = {
        Repeat("(", MaxNestingDepth - 1) + "1" + Repeat(")", MaxNestingDepth - 1),
        Repeat("-(", allowed) + "1" + Repeat(")", allowed),
        Repeat("Abs(", MaxNestingDepth - 2) + "-1" + Repeat(")", MaxNestingDepth - 2),
    };
    for (const std::string& text : withinLimit) {
        Result result = EvaluateText(text);
        ASSERT_TRUE(result.Ok()) << result.Error();
        EXPECT_EQ(std::abs(result.GetValue().AsNumber()), 1);
    }
}

TEST(ExpressionParse, LongFlatChainsNeedNoDepth) {
    // 20000 terms grouped left to right: evaluating them never recurses.
    std::string sum = "1" + Repeat("+1", 19999);
    Result result = EvaluateText(sum);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(result.GetValue().AsInteger(), 20000);

    std::string conjunction = "true" + Repeat(" and true", 5000) + " and false";
    result = EvaluateText(conjunction);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_FALSE(result.GetValue().AsBoolean());
}

TEST(ExpressionParse, OverlongTextsAreRejected) {
    std::string atLimit = "1" + Repeat(" ", static_cast<int>(MaxFormulaLength) - 1);
    EXPECT_TRUE(Parse(atLimit).IsValid());
    auto parsed = Parse(atLimit + " ");
    ASSERT_FALSE(parsed.IsValid());
    EXPECT_EQ(parsed.Error().message, "Formula too long (" + std::to_string(MaxFormulaLength + 1) +
                                          " characters, at most " + std::to_string(MaxFormulaLength) + ")");
}

// A C++ locale whose decimal separator is a comma.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

void ExpectDotNumbers() {
    Variables variables{{"x", Value::Number(2)}};
    Result result = EvaluateText("1.5 + 0.25*x - 1.5e1", ContextOver(variables));
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_DOUBLE_EQ(result.GetValue().AsNumber(), -13.0);
    EXPECT_FALSE(Parse("1,5").IsValid());
    EXPECT_EQ(Value::Number(2.5).ToString(), "2.5");
    EXPECT_EQ(Value::Integer(12345).ToString(), "12345");
}

TEST(ExpressionParse, NumbersUseADotWhateverTheCppLocale) {
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectDotNumbers();
    std::locale::global(previous);
}

TEST(ExpressionParse, NumbersUseADotWhateverTheSystemLocale) {
    const char* names[] = {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "de_DE.utf8"};
    std::locale commaLocale;
    bool found = false;
    for (const char* name : names) {
        try {
            commaLocale = std::locale(name);
        } catch (const std::runtime_error&) {
            continue;
        }
        found = true;
        break;
    }
    if (!found) GTEST_SKIP() << "no comma-decimal system locale installed";
    // A named global locale also switches the C library's locale.
    std::locale previous = std::locale::global(commaLocale);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectDotNumbers();
    std::locale::global(previous);
}

}  // namespace
