#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "ExpressionTestSupport.h"

namespace {

using namespace ExpressionTest;
using Engine::Expression::Evaluate;
using Engine::Expression::Parse;
using Engine::Expression::ValueKind;

const Variables sampleVariables{
    {"x", Value::Number(2.0)},
    {"$width", Value::Number(2.4)},
    {"n", Value::Integer(3)},
    {"_a$1", Value::Integer(7)},
    {"a b-c", Value::Integer(5)},
    {"flag", Value::Boolean(true)},
    {"label", Value::Text("yTop")},
};

Context ContextOverWithAccent() {
    static Variables variables = [] {
        Variables all = sampleVariables;
        all.emplace("\u00E9paisseur", Value::Number(4.5));
        return all;
    }();
    return ContextOver(variables);
}

struct NumericCase {
    const char* text;
    double expected;
};

void ExpectNumbers(const std::vector<NumericCase>& cases, const Context& context) {
    for (const NumericCase& c : cases) {
        Result result = EvaluateText(c.text, context);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.Error();
        ASSERT_TRUE(result.GetValue().IsNumeric()) << c.text;
        EXPECT_NEAR(result.GetValue().AsNumber(), c.expected, 1e-12) << c.text;
    }
}

TEST(ExpressionEvaluate, ArithmeticFollowsPrecedenceAndGroupsLeftToRight) {
    ExpectNumbers(
        {
            {"2+3*4", 14},
            {"(2+3)*4", 20},
            {"2*3-4/2", 4},
            {"-2*3", -6},
            {"-(2+3)", -5},
            {"2-3-4", -5},
            {"8/4/2", 1},
            {"7/2*2", 7},
            {"2*-3", -6},
            {"- -2", 2},
            {"+2 - +3", -1},
            {"1/2", 0.5},
            {"0.12*x", 0.24},
            {"-(0.12*x)", -0.24},
            {"-0.12*x", -0.24},
            {"-x*3", -6},
            {"-Sqrt(4)+1", -1},
            {"[$width]/2 - 0.1", 1.1},
            {"[$width] / 2/2", 0.6},
            {"_a$1 - [a b-c]", 2},
            {"  1 +\t2\n*3 ", 7},
            // No-break spaces separate like spaces; accented letters still make names.
            {"x\u00A0+\u00A01", 3},
            {"x\u202F*\u202F3", 6},
            {"\u00E9paisseur + 1", 5.5},
        },
        ContextOverWithAccent());
}

TEST(ExpressionEvaluate, NumberLiteralsIncludingExponentForm) {
    ExpectNumbers(
        {
            {"1.5e3", 1500},
            {"2.5E-1", 0.25},
            {"1e+2", 100},
            {".5*4", 2},
            {"0.1+0.2", 0.1 + 0.2},
            {"123456789012", 123456789012.0},
            {"9223372036854775808", 9223372036854775808.0},  // past int64: read as a float
        },
        Context{});
}

struct LogicCase {
    const char* text;
    bool expected;
};

TEST(ExpressionEvaluate, ComparisonsAndLogicGiveBooleans) {
    const LogicCase cases[] = {
        {"1 < 2 and 2 <= 2", true},
        {"1 > 2 or 3 >= 3", true},
        {"2 > 1 and 1 > 2", false},
        {"1 < 2 && 3 < 2 || 1 = 1", true},   // and binds tighter than or
        {"true or true and false", true},
        {"(true or true) and false", false},
        {"not 1 < 2", false},                 // not applies to the whole comparison
        {"not false and false", false},       // (not false) and false
        {"!(1 < 2) || !false", true},
        {"not not true", true},
        {"1 + 1 = 2", true},                  // arithmetic binds tighter than comparison
        {"1 = 1.0", true},
        {"1 == 1", true},
        {"1 != 2", true},
        {"1 <> 1", false},
        {"1 < 2 = true", true},               // comparisons group left to right
        {"0.5 < x and x <= 2.5", true},
        {"'a' = 'a'", true},
        {"'a' = 'A'", false},
        {"'abc' < 'abd'", true},
        {"label = 'yTop'", true},
        {"'1' = 1", false},
        {"'1' != 1", true},
        {"true = 'true'", false},
        {"true = 1", true},
        {"false = 0", true},
        {"true > 0.5", true},
        {"flag and n", true},                 // a non-zero number is true
        {"0 or 0.0", false},
        {"0/0 or false", false},              // NaN is false
    };
    Context context = ContextOver(sampleVariables);
    for (const LogicCase& c : cases) {
        Result result = EvaluateText(c.text, context);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.Error();
        ASSERT_EQ(result.GetValue().Kind(), ValueKind::Boolean) << c.text;
        EXPECT_EQ(result.GetValue().AsBoolean(), c.expected) << c.text;
    }
}

struct KindCase {
    const char* text;
    ValueKind kind;
    double value;
};

TEST(ExpressionEvaluate, IntegersStayIntegersUntilDivisionOrAFloatOperand) {
    const KindCase cases[] = {
        {"2+3", ValueKind::Integer, 5},
        {"2*3-10", ValueKind::Integer, -4},
        {"-4", ValueKind::Integer, -4},
        {"-(1+2)", ValueKind::Integer, -3},
        {"2.0+3", ValueKind::Number, 5},
        {"6/3", ValueKind::Number, 2},
        {"1e2", ValueKind::Number, 100},
        {"Abs(-3)", ValueKind::Integer, 3},
        {"Abs(-3.5)", ValueKind::Number, 3.5},
        {"Min(2, 3)", ValueKind::Integer, 2},
        {"Max(2, 3.5)", ValueKind::Number, 3.5},
        {"Floor(7)", ValueKind::Integer, 7},
        {"Floor(2.5)", ValueKind::Number, 2},
        {"Sign(-2.5)", ValueKind::Integer, -1},
        {"Sign(0)", ValueKind::Integer, 0},
        {"Pow(2, 3)", ValueKind::Number, 8},
        {"9223372036854775807 + 1", ValueKind::Number, 9223372036854775808.0},
        {"-9223372036854775807 - 2", ValueKind::Number, -9223372036854775809.0},
        {"4294967296 * 4294967296", ValueKind::Number, 18446744073709551616.0},
    };
    for (const KindCase& c : cases) {
        Result result = EvaluateText(c.text);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.Error();
        EXPECT_EQ(result.GetValue().Kind(), c.kind) << c.text;
        EXPECT_DOUBLE_EQ(result.GetValue().AsNumber(), c.value) << c.text;
    }
}

TEST(ExpressionEvaluate, StandardFunctions) {
    const double pi = std::numbers::pi;
    ExpectNumbers(
        {
            {"Sqrt(9)", 3},
            {"Pow(2, 10)", 1024},
            {"Pow(9, 0.5)", 3},
            {"Abs(-2.5)", 2.5},
            {"Sin(0)", 0},
            {"Sin(Asin(0.5))", 0.5},
            {"Cos(0)", 1},
            {"Tan(Atan(2))", 2},
            {"Asin(1)", pi / 2},
            {"Acos(1)", 0},
            {"Acos(0)", pi / 2},
            {"Atan(1)", pi / 4},
            {"Atan2(1, -1)", 3 * pi / 4},  // (y, x)
            {"Atan2(-1, 0)", -pi / 2},
            {"Exp(0)", 1},
            {"Log(Exp(2))", 2},
            {"Log(8, 2)", 3},
            {"Log10(1000)", 3},
            {"Floor(-2.1)", -3},
            {"Ceiling(2.1)", 3},
            {"Ceiling(-2.1)", -2},
            {"Truncate(-2.7)", -2},
            {"Truncate(2.7)", 2},
            {"Round(2.4)", 2},
            {"Round(2.5)", 2},  // ties to even
            {"Round(3.5)", 4},
            {"Round(-2.5)", -2},
            {"Round(-2.6)", -3},
            {"Round(1.2345, 2)", 1.23},
            {"Round(1.375, 2)", 1.38},
            {"Round(7, 2)", 7},
            {"Min(-1, 2.5)", -1},
            {"Max(-1, 2.5)", 2.5},
            {"Sign(3.2)", 1},
            {"Sqrt(Pow(3,2)+Pow(4,2))", 5},
        },
        Context{});
}

TEST(ExpressionEvaluate, DivisionByZeroAndDomainErrorsFollowIeee) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1/0", std::numeric_limits<double>::infinity()},
        {"-1/0", -std::numeric_limits<double>::infinity()},
        {"1/0.0", std::numeric_limits<double>::infinity()},
        {"Log(0)", -std::numeric_limits<double>::infinity()},
        {"0/0", std::numeric_limits<double>::quiet_NaN()},
        {"Sqrt(-1)", std::numeric_limits<double>::quiet_NaN()},
        {"Min(0/0, 1)", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        Result result = EvaluateText(c.text);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.Error();
        double value = result.GetValue().AsNumber();
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(value)) << c.text;
        } else {
            EXPECT_EQ(value, c.expected) << c.text;
        }
    }
}

TEST(ExpressionEvaluate, NestedConditionals) {
    const std::string text = "if(x < 1, 10, if(x < 2, 20, if(x <= 3, 30, 40)))";
    const struct {
        double x;
        double expected;
    } cases[] = {{0.5, 10}, {1, 20}, {1.99, 20}, {2, 30}, {3, 30}, {3.01, 40}};
    auto parsed = Parse(text);
    ASSERT_TRUE(parsed.IsValid()) << parsed.Error().message;
    for (const auto& c : cases) {
        Variables variables{{"x", Value::Number(c.x)}};
        Result result = Evaluate(parsed, ContextOver(variables));
        ASSERT_TRUE(result.Ok()) << result.Error();
        EXPECT_EQ(result.GetValue().AsNumber(), c.expected) << "x = " << c.x;
    }

    Variables small{{"x", Value::Number(0.3)}};
    Variables large{{"x", Value::Number(0.8)}};
    EXPECT_EQ(EvaluateText("if(x <= 0.5, 0, x - 0.5)", ContextOver(small)).GetValue().AsNumber(), 0);
    EXPECT_NEAR(EvaluateText("if(x <= 0.5, 0, x - 0.5)", ContextOver(large)).GetValue().AsNumber(), 0.3, 1e-12);
    EXPECT_EQ(EvaluateText("if(if(true, false, true), 'a', 'b')").GetValue().AsText(), "b");
    EXPECT_EQ(EvaluateText("if(1, 'a', 'b')").GetValue().AsText(), "a");
    EXPECT_EQ(EvaluateText("2 * if(true, 3, 4) + 1").GetValue().AsNumber(), 7);
}

TEST(ExpressionEvaluate, NamesReachTheResolverAsWrittenEachTimeTheyAreRead) {
    std::vector<std::string> asked;
    Context context;
    context.resolveName = [&](std::string_view name) -> std::optional<Value> {
        asked.emplace_back(name);
        return Value::Integer(1);
    };
    Result result = EvaluateText("x + [$width] + $w_2 + _q + [ spaced name ] + [a(b)c] + x + épaisseur", context);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(result.GetValue().AsInteger(), 8);
    EXPECT_EQ(asked, (std::vector<std::string>{"x", "$width", "$w_2", "_q", " spaced name ", "a(b)c", "x",
                                               "épaisseur"}));
}

TEST(ExpressionEvaluate, AParsedFormulaIsReusedAcrossContexts) {
    auto parsed = Parse("Sqrt(Pow(r,2)-Pow(x,2))");
    ASSERT_TRUE(parsed.IsValid());
    Variables first{{"r", Value::Number(5)}, {"x", Value::Number(3)}};
    Variables second{{"r", Value::Number(13)}, {"x", Value::Number(5)}};
    EXPECT_EQ(Evaluate(parsed, ContextOver(first)).GetValue().AsNumber(), 4);
    EXPECT_EQ(Evaluate(parsed, ContextOver(second)).GetValue().AsNumber(), 12);
    EXPECT_EQ(Evaluate(parsed, ContextOver(first)).GetValue().AsNumber(), 4);
}

struct Box {
    double width;
};

TEST(ExpressionEvaluate, CustomFunctionsGetEvaluatedArgumentsTextsAndObjects) {
    Variables variables{{"panel", Value::Object(Box{0.75})}, {"x", Value::Number(2)}};
    Context context = ContextOver(variables);
    std::vector<std::vector<std::string>> calls;
    context.functions.Set("Record", [&](std::span<const Value> arguments) -> Result {
        std::vector<std::string> seen;
        for (const Value& argument : arguments) {
            seen.push_back(std::string(Value::KindName(argument.Kind())) + ":" + argument.ToString());
        }
        calls.push_back(seen);
        return Value::Integer(static_cast<std::int64_t>(arguments.size()));
    });
    context.functions.Set("Width", [](std::span<const Value> arguments) -> Result {
        const Box* box = arguments.size() == 1 ? arguments[0].ObjectAs<Box>() : nullptr;
        if (!box) return Result::Failure("Width needs a box");
        return Value::Number(box->width);
    });

    Result result = EvaluateText("Record(1+2, x*2, 'yTop', 'it''s', '', x < 1, Width(panel)) + Record()", context);
    ASSERT_TRUE(result.Ok()) << result.Error();
    EXPECT_EQ(result.GetValue().AsInteger(), 7);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"integer:3", "number:4", "text:yTop", "text:it's", "text:",
                                                  "boolean:false", "number:0.75"}));
    EXPECT_TRUE(calls[1].empty());

    // An object is opaque to the rest of the language.
    EXPECT_EQ(EvaluateText("Width(x)", context).Error(), "Width needs a box");
    EXPECT_EQ(EvaluateText("panel + 1", context).Error(), "Cannot apply '+' to object and integer");
}

TEST(ExpressionEvaluate, CustomFunctionsComeBeforeStandardOnesAndNamesAreCaseSensitive) {
    Context context;
    context.functions.Set("Sqrt", [](std::span<const Value> arguments) -> Result {
        return Value::Number(arguments[0].AsNumber() * 10);
    });
    EXPECT_EQ(EvaluateText("Sqrt(4)", context).GetValue().AsNumber(), 40);
    EXPECT_EQ(EvaluateText("Pow(2, 2)", context).GetValue().AsNumber(), 4);
    context.functions.Remove("Sqrt");
    EXPECT_EQ(EvaluateText("Sqrt(4)", context).GetValue().AsNumber(), 2);

    EXPECT_EQ(EvaluateText("sqrt(4)").Error(), "Function not found: sqrt");
    EXPECT_EQ(EvaluateText("SizeX('panel')").Error(), "Function not found: SizeX");
    context.functions.Set("SizeX", nullptr);  // an empty entry is no function
    EXPECT_EQ(EvaluateText("SizeX(1)", context).Error(), "Function not found: SizeX");
}

TEST(ExpressionEvaluate, OnlyTheNeededOperandsAreEvaluated) {
    int failures = 0;
    Context context;
    context.functions.Set("Fail", [&](std::span<const Value>) -> Result {
        ++failures;
        return Result::Failure("Fail was called");
    });
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"if(true, 1, Fail())", 1},
        {"if(false, Fail(), 2)", 2},
        {"if(1 < 2, if(2 < 1, Fail(), 3), Fail())", 3},
        {"if(false and Fail(), Fail(), 4)", 4},
        {"if(true or Fail(), 5, Fail())", 5},
    };
    for (const auto& c : cases) {
        Result result = EvaluateText(c.text, context);
        ASSERT_TRUE(result.Ok()) << c.text << ": " << result.Error();
        EXPECT_EQ(result.GetValue().AsNumber(), c.expected) << c.text;
    }
    EXPECT_EQ(failures, 0);
    // The branch that is taken is evaluated, and its failure is the result.
    EXPECT_EQ(EvaluateText("if(false, 1, Fail())", context).Error(), "Fail was called");
    EXPECT_EQ(EvaluateText("true and Fail()", context).Error(), "Fail was called");
    EXPECT_EQ(failures, 2);
}

TEST(ExpressionEvaluate, EvaluationErrors) {
    Variables variables{{"label", Value::Text("yTop")}, {"panel", Value::Object(Box{1})}};
    Context context = ContextOver(variables);
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"missing + 1", "Unknown name: missing"},
        {"[$height]", "Unknown name: $height"},
        {"Foo(1)", "Function not found: Foo"},
        {"'a' + 1", "Cannot apply '+' to text and integer"},
        {"1 * label", "Cannot apply '*' to integer and text"},
        {"true - 1", "Cannot apply '-' to boolean and integer"},
        {"-'a'", "Cannot apply '-' to text"},
        {"+label", "Cannot apply '+' to text"},
        {"'a' < 1", "Cannot compare text with integer using '<'"},
        {"panel = panel", "Cannot compare object with object using '='"},
        {"if('a', 1, 2)", "Expected a boolean or a number, got text"},
        {"not label", "Expected a boolean or a number, got text"},
        {"true and 'a'", "Expected a boolean or a number, got text"},
        {"Sqrt(1, 2)", "Sqrt needs 1 argument, got 2"},
        {"Pow(1)", "Pow needs 2 arguments, got 1"},
        {"Log()", "Log needs 1 or 2 arguments, got 0"},
        {"Max(1, 2, 3)", "Max needs 2 arguments, got 3"},
        {"Sqrt('4')", "Argument 1 of Sqrt must be a number, got text"},
        {"Pow(2, true)", "Argument 2 of Pow must be a number, got boolean"},
        {"Round(1.5, 1.5)", "Argument 2 of Round must be a whole number from 0 to 15"},
        {"Round(1.5, -1)", "Argument 2 of Round must be a whole number from 0 to 15"},
        {"1 + (2 * Foo())", "Function not found: Foo"},
    };
    for (const auto& c : cases) {
        Result result = EvaluateText(c.text, context);
        ASSERT_FALSE(result.Ok()) << c.text;
        EXPECT_EQ(result.Error(), c.error) << c.text;
    }
    // Without a resolver, every name is unknown.
    EXPECT_EQ(EvaluateText("x").Error(), "Unknown name: x");
    // A formula that did not parse fails with its parse error.
    EXPECT_EQ(EvaluateText("1 +").Error(), "Unexpected end of formula at position 3");
}

}  // namespace
