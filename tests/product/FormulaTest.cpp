// Scalar formulas: the language the forms need, name resolution and its order, the measuring
// functions, the conversions of results and the failures the caller receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/expression/Parser.h"
#include "product/DynamicParameters.h"
#include "product/Formula.h"
#include "product/FormulaParameters.h"
#include "product/ProductTestScene.h"

namespace {

using Engine::Vector3;
using Engine::Log::Level;
using Quorvel::Math::Formula;
using Quorvel::Math::FormulaError;
using Quorvel::Math::FormulaParameters;
using Quorvel::Tools::SizeTools;

class FormulaTest : public testing::Test {
protected:
    void SetUp() override {
        Formula::parameters = std::make_shared<FormulaParameters>();
        Formula::parameters->Floats().Register("$width", 2.4f);
    }
    FormulaParameters& Bags() { return *Formula::parameters; }
};

struct ScalarCase {
    const char* formula;
    float x;
    float expected;
};

class FormulaLanguageTest : public FormulaTest, public testing::WithParamInterface<ScalarCase> {};

TEST_P(FormulaLanguageTest, EvaluatesAtX) {
    const ScalarCase& c = GetParam();
    EXPECT_FLOAT_EQ(Formula::ProcessFormula(c.formula, c.x), c.expected) << c.formula << " at x = " << c.x;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FormulaLanguageTest,
    testing::Values(
        // Bracketed product values and the free x.
        ScalarCase{"[$width]/2 - 0.1", 0.0f, 1.1f}, ScalarCase{"[$width]", 0.0f, 2.4f}, ScalarCase{"[x] * 2", 1.5f, 3.0f},
        ScalarCase{"if(x <= 0.5, 0, x - 0.5)", 0.3f, 0.0f}, ScalarCase{"if(x <= 0.5, 0, x - 0.5)", 0.8f, 0.3f},
        // Precedence and grouping.
        ScalarCase{"1+2*3", 0.0f, 7.0f}, ScalarCase{"(1+2)*3", 0.0f, 9.0f}, ScalarCase{"10-4-3", 0.0f, 3.0f},
        ScalarCase{"8/4/2", 0.0f, 1.0f}, ScalarCase{"2*3-4/2", 0.0f, 4.0f}, ScalarCase{"1/4", 0.0f, 0.25f},
        // Unary minus before a number, a name, a parenthesis and a function.
        ScalarCase{"0.12*x", 2.0f, 0.24f}, ScalarCase{"-(0.12*x)", 2.0f, -0.24f}, ScalarCase{"-x", 2.0f, -2.0f},
        ScalarCase{"-Sqrt(4)", 0.0f, -2.0f}, ScalarCase{"-0.5+1", 0.0f, 0.5f}, ScalarCase{"3 - -1", 0.0f, 4.0f},
        ScalarCase{"-Pow(2,3)", 0.0f, -8.0f}, ScalarCase{"Sqrt(Pow(3,2)+Pow(4,2))", 0.0f, 5.0f},
        // Nested conditionals.
        ScalarCase{"if(x < 1, if(x < 0.5, 1, 2), if(x < 2, 3, 4))", 0.2f, 1.0f},
        ScalarCase{"if(x < 1, if(x < 0.5, 1, 2), if(x < 2, 3, 4))", 0.7f, 2.0f},
        ScalarCase{"if(x < 1, if(x < 0.5, 1, 2), if(x < 2, 3, 4))", 1.5f, 3.0f},
        ScalarCase{"if(x < 1, if(x < 0.5, 1, 2), if(x < 2, 3, 4))", 2.5f, 4.0f},
        // "and" inside a condition, and a boolean result read as 1 or 0.
        ScalarCase{"if(0.5 < x and x <= 1.2, 10, 20)", 1.0f, 10.0f}, ScalarCase{"if(0.5 < x and x <= 1.2, 10, 20)", 1.3f, 20.0f},
        ScalarCase{"0.5 < x and x <= 1.25", 1.25f, 1.0f}, ScalarCase{"0.5 < x and x <= 1.2", 0.5f, 0.0f},
        // A name known nowhere is the integer 0.
        ScalarCase{"unknown + 1", 0.0f, 1.0f}, ScalarCase{"[$height] * 3 + x", 2.0f, 2.0f},
        ScalarCase{"DegToRad * 180", 0.0f, 3.14159265f}));

TEST_F(FormulaTest, DegToRadIsTheFloatNearestToPiOver180WithoutAnyBag) {
    Formula::parameters.reset();
    EXPECT_EQ(Formula::ProcessFormula("DegToRad"), 0.017453292f);
    EXPECT_EQ(Formula::ProcessFormula("DegToRad"), static_cast<float>(3.14159265358979323846 / 180.0));
}

TEST_F(FormulaTest, AProductFloatNamedXHidesTheFreeVariable) {
    Bags().Floats().Register("x", 5.0f);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("x", 2.0f), 5.0f);
    EXPECT_FLOAT_EQ(Formula::defaultParameters->GetByID("x"), 2.0f);
    Bags().Floats().Remove("x");
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("x"), 2.0f);
}

TEST_F(FormulaTest, NamesResolveThroughFloatsThenTextsThenFreeVariables) {
    Bags().Strings().Register("n", "abc");
    Formula::ProcessFormula("0", 7.0f, 0.0f);
    Formula::defaultParameters->Register("n", 7.0f);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("StartsWith(n, 'ab')"), 1.0f);  // the text, not the free 7
    Bags().Floats().Register("n", 3.0f);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("n"), 3.0f);  // the float before the text
    Bags().Floats().Remove("n");
    Bags().Strings().Remove("n");
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("n"), 7.0f);
}

TEST_F(FormulaTest, XAndYAreRegisteredAndZeroRemovesThem) {
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("x*10+y", 2.0f, 3.0f), 23.0f);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("x*10+y", 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Formula::defaultParameters->FindIndexFor("x"), -1);
    EXPECT_FLOAT_EQ(Formula::defaultParameters->GetByID("y"), 3.0f);
}

TEST_F(FormulaTest, AGivenVariableBagBecomesTheSharedFreeVariables) {
    auto variables = std::make_shared<Quorvel::DynamicParameters::FloatParameters>();
    variables->Register("x", 4.0f);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("x + 1", variables), 5.0f);
    EXPECT_EQ(Formula::defaultParameters, variables);
    Formula::ProcessFormula("x", 6.0f);
    EXPECT_FLOAT_EQ(variables->GetByID("x"), 6.0f);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("x", nullptr), 0.0f);
    ASSERT_NE(Formula::defaultParameters, nullptr);
    EXPECT_NE(Formula::defaultParameters, variables);
}

TEST_F(FormulaTest, TheFirstEvaluationCreatesEmptyBagsAndAnEmptyFormulaNeither) {
    Formula::parameters.reset();
    Engine::Log::Capture log;
    EXPECT_EQ(Formula::ProcessFormula(""), 0.0f);
    EXPECT_EQ(Formula::ProcessFormula(std::string_view{}), 0.0f);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Formula::parameters, nullptr);
    EXPECT_EQ(Formula::defaultParameters, nullptr);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("1.5"), 1.5f);
    ASSERT_NE(Formula::parameters, nullptr);
    ASSERT_NE(Formula::defaultParameters, nullptr);
    EXPECT_TRUE(Formula::parameters->Floats().GetIDList().empty());
}

TEST_F(FormulaTest, ASyntaxErrorIsLoggedAndRaisedEveryTime) {
    const std::string formula = "[$width] * (2 +";
    const std::string reason = Engine::Expression::Parse(formula).Error().message;
    ASSERT_FALSE(reason.empty());
    Engine::Log::Capture log;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Formula::ProcessFormula(formula);
            ADD_FAILURE() << "no error raised";
        } catch (const FormulaError& error) {
            EXPECT_EQ(error.formula, formula);
            EXPECT_EQ(error.error, reason);
        }
    }
    EXPECT_EQ(log.Count(Level::Error, formula + " : " + reason), 2);
}

TEST_F(FormulaTest, EvaluationFailuresAreRaisedToTheCaller) {
    for (const char* formula : {"Foo(1)", "sqrt(4)", "Sqrt(1, 2)", "AdjVal(bar, 'top')", "Dist(bar, nothing)", "SizeX()",
                                "V(1, 2, 3)", "Size(bar)", "'a' + 1"}) {
        EXPECT_THROW(Formula::ProcessFormula(formula), FormulaError) << formula;
    }
    try {
        Formula::ProcessFormula("Foo(1)");
    } catch (const FormulaError& error) {
        EXPECT_NE(error.error.find("Foo"), std::string::npos) << error.error;
    }
}

TEST_F(FormulaTest, TextAndObjectResultsGiveZeroWithAWarning) {
    Engine::Runtime runtime;
    Bags().Objects().Register("bar", Engine::CreateObject("Bar"));
    Bags().Strings().Register("$gamme", "Murets");
    Engine::Log::Capture log;
    EXPECT_EQ(Formula::ProcessFormula("'yTop'"), 0.0f);
    EXPECT_EQ(Formula::ProcessFormula("[$gamme]"), 0.0f);
    EXPECT_EQ(Formula::ProcessFormula("bar"), 0.0f);
    EXPECT_EQ(log.CountContaining(Level::Warning, "'yTop' : the result is text"), 1);
    EXPECT_EQ(log.CountContaining(Level::Warning, "[$gamme] : the result is text"), 1);
    EXPECT_EQ(log.CountContaining(Level::Warning, "bar : the result is object"), 1);
}

TEST_F(FormulaTest, EvaluationsNestedThroughALogSinkAreBounded) {
    // A sink that evaluates a formula whenever the formula warns: without a bound this never ends.
    int calls = 0;
    const int sink = Engine::Log::AddSink([&calls](Level level, std::string_view text) {
        if (level != Level::Warning || text != "DomainX not supported in Quorvel.Math") return;
        ++calls;
        Formula::ProcessFormula("DomainX(0)");
    });
    Engine::Log::SetDefaultSinkEnabled(false);
    try {
        Formula::ProcessFormula("DomainX(0)");
        ADD_FAILURE() << "no error raised";
    } catch (const FormulaError& error) {
        EXPECT_NE(error.error.find("deeper than"), std::string::npos) << error.error;
    }
    Engine::Log::RemoveSink(sink);
    Engine::Log::SetDefaultSinkEnabled(true);
    EXPECT_EQ(calls, Formula::kMaxNesting);
    // The bound is lifted again once the nested evaluations have unwound.
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("DomainY(1) + 2"), 2.0f);
}

TEST_F(FormulaTest, TheBagsOfAProductAreReadLiveWhileTheirOwnerLives) {
    Engine::Runtime runtime;
    Engine::SceneObject* owner = Engine::CreateObject("Product");
    Configuration::DynamicParameters product;
    product.floats.Register("$width", 3.0f);
    Formula::parameters = std::make_shared<FormulaParameters>(product, *owner);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("[$width] / 2"), 1.5f);
    product.floats.Register("$width", 4.0f);
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("[$width] / 2"), 2.0f);
    Formula::parameters->Floats().Register("$height", 2.0f);
    EXPECT_FLOAT_EQ(product.floats.GetByID("$height"), 2.0f);
    Engine::DestroyImmediate(owner);
    EXPECT_FALSE(Formula::parameters->IsViewingOwnerBags());
    EXPECT_FLOAT_EQ(Formula::ProcessFormula("[$width] / 2"), 0.0f);
}

// Measuring functions against the size tools on a scaled, moved box.
class FormulaMeasureTest : public FormulaTest {
protected:
    void SetUp() override {
        FormulaTest::SetUp();
        bar = ProductTest::MakeBox("Bar", nullptr, Vector3(-0.1f, -0.2f, -0.05f), Vector3(0.2f, 1.8f, 0.05f));
        bar->SetLocalScale(Vector3(2.0f, 1.5f, 1.0f));
        bar->SetLocalPosition(Vector3(0.5f, 0.25f, 0.0f));
        post = ProductTest::MakeBox("Post", nullptr, Vector3(-0.05f, 0.0f, -0.05f), Vector3(0.05f, 2.0f, 0.05f));
        post->SetLocalPosition(Vector3(3.5f, 4.25f, 0.0f));
        Bags().Objects().Register("bar", bar);
        Bags().Objects().Register("post", post);
        Bags().Strings().Register("$gamme", "Murets Classic");
    }

    Engine::Runtime runtime;
    Engine::SceneObject* bar = nullptr;
    Engine::SceneObject* post = nullptr;
};

TEST_F(FormulaMeasureTest, SizesAlignmentsAndDistancesComeFromTheSizeTools) {
    using Quorvel::Enums::Alignment;
    const Vector3 size = SizeTools::GetSize(bar, true);
    ASSERT_NE(size.x, size.y);
    struct Case {
        const char* formula;
        float expected;
    };
    const Case cases[] = {
        {"SizeX(bar)", size.x},
        {"SizeY(bar)", size.y},
        {"SizeZ(bar)", size.z},
        {"SizeY(bar) / 2 + 0.1", size.y / 2.0f + 0.1f},
        {"AdjVal(bar, 'yTop')", SizeTools::GetAdjustedValue(bar, Alignment::yTop, true)},
        {"AdjVal(bar, '4')", SizeTools::GetAdjustedValue(bar, Alignment::yTop, true)},
        {"AdjVal(bar, 'xLeft')", SizeTools::GetAdjustedValue(bar, Alignment::xLeft, true)},
        {"Extent(bar, 'xLeft')", SizeTools::GetExtentFromPivot(bar, Alignment::xLeft, false)},
        {"Extent(bar, 'yBottom')", SizeTools::GetExtentFromPivot(bar, Alignment::yBottom, false)},
        {"Dist(bar, post)", 5.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Formula::ProcessFormula(c.formula), c.expected) << c.formula;
    EXPECT_NE(Formula::ProcessFormula("AdjVal(bar, 'yTop')"), Formula::ProcessFormula("AdjVal(bar, 'yBottom')"));
}

TEST_F(FormulaMeasureTest, AMissingObjectMeasuresZeroWithTheSizeWarning) {
    Engine::Log::Capture log;
    EXPECT_EQ(Formula::ProcessFormula("SizeX(nothing) + SizeY([$gamme])"), 0.0f);
    EXPECT_EQ(log.Count(Level::Warning, "Requesting size of null object - return size zero"), 2);
    Engine::DestroyImmediate(bar);
    EXPECT_EQ(Formula::ProcessFormula("SizeX(bar)"), 0.0f);
}

TEST_F(FormulaMeasureTest, TextTestsAndUnsupportedDomainFunctions) {
    struct Case {
        const char* formula;
        float expected;
    };
    const Case cases[] = {
        {"StartsWith([$gamme], 'Murets')", 1.0f}, {"StartsWith([$gamme], 'Classic')", 0.0f},
        {"EndsWith([$gamme], 'Classic')", 1.0f},  {"EndsWith([$gamme], 'Murets')", 0.0f},
        {"if(StartsWith([$gamme], 'Mur'), 2, 3)", 2.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Formula::ProcessFormula(c.formula), c.expected) << c.formula;

    Engine::Log::Capture log;
    EXPECT_EQ(Formula::ProcessFormula("DomainX(bar) + DomainY(1, 2) + 1"), 1.0f);
    EXPECT_TRUE(log.Has(Level::Warning, "DomainX not supported in Quorvel.Math"));
    EXPECT_TRUE(log.Has(Level::Warning, "DomainY not supported in Quorvel.Math"));
}

}  // namespace
