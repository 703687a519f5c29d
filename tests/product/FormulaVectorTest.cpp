// Vector formulas: sums of terms, vector-times-scalar terms, the vector functions and their logs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/expression/Parser.h"
#include "product/Formula.h"
#include "product/FormulaParameters.h"
#include "product/ProductTestScene.h"

namespace {

using Engine::Vector3;
using Engine::Log::Level;
using ProductTest::Near;
using Quorvel::Math::Formula;
using Quorvel::Math::FormulaError;
using Quorvel::Math::FormulaParameters;
using Quorvel::Tools::SizeTools;

class FormulaVectorTest : public testing::Test {
protected:
    void SetUp() override {
        Formula::parameters = std::make_shared<FormulaParameters>();
        Formula::parameters->Floats().Register("$width", 2.4f);
        bar = ProductTest::MakeBox("Bar", nullptr, Vector3(-0.1f, 0.0f, -0.05f), Vector3(0.1f, 1.6f, 0.05f));
        bar->SetLocalScale(Vector3(1.0f, 1.25f, 2.0f));
        bar->SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
        Formula::parameters->Objects().Register("bar", bar);
    }

    Engine::Runtime runtime;
    Engine::SceneObject* bar = nullptr;
};

TEST_F(FormulaVectorTest, TheSumOfAScaledTermAndAPlainTerm) {
    Engine::Log::Capture log;
    const std::string formula = "V(1,0,0)\xC2\xB0[$width]#V(0,0.5,0)";
    EXPECT_TRUE(Near(Formula::ProcessVectorSum(formula), Vector3(2.4f, 0.5f, 0.0f)));
    EXPECT_TRUE(log.Has(Level::Info, "Vector: V(1,0,0)"));
    EXPECT_TRUE(log.Has(Level::Info, "Float: [$width]"));
    EXPECT_TRUE(log.Has(Level::Info, "ProcessVectorFormula: V(1,0,0)"));
    EXPECT_TRUE(log.Has(Level::Info, "ProcessVectorFormula: V(0,0.5,0)"));
    EXPECT_TRUE(log.Has(Level::Info, "EVAL  " + formula + " = (2.40, 0.50, 0.00)"));
    EXPECT_TRUE(Near(Formula::EvaluateVector(formula), Vector3(2.4f, 0.5f, 0.0f)));
}

TEST_F(FormulaVectorTest, OnlyTheTextBeforeTheFirstDegreeSignCountsWhenThereAreTwo) {
    Engine::Log::Capture log;
    EXPECT_TRUE(Near(Formula::ProcessVectorProduct("V(1,2,3)\xC2\xB0" "2\xC2\xB0" "5"), Vector3(1.0f, 2.0f, 3.0f)));
    EXPECT_EQ(log.CountContaining(Level::Info, "Vector: "), 0);
    EXPECT_EQ(log.CountContaining(Level::Info, "Float: "), 0);
    // Empty pieces are dropped before counting.
    EXPECT_TRUE(Near(Formula::ProcessVectorProduct("V(1,2,3)\xC2\xB0\xC2\xB0" "2"), Vector3(2.0f, 4.0f, 6.0f)));
}

TEST_F(FormulaVectorTest, EmptyTermsAddNothing) {
    Engine::Log::Capture log;
    EXPECT_TRUE(Near(Formula::ProcessVectorSum("#V(0,1,0)##V(0,0,1)#"), Vector3(0.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(Formula::ProcessVectorSum("##"), Vector3::zero()));
    EXPECT_TRUE(log.Has(Level::Info, "EVAL  ## = (0.00, 0.00, 0.00)"));
    EXPECT_TRUE(Near(Formula::ProcessVectorProduct("\xC2\xB0"), Vector3::zero()));
}

TEST_F(FormulaVectorTest, VectorFunctionsComeFromTheSizeTools) {
    using Quorvel::Enums::Alignment;
    Formula::ProcessFormula("0", 0.75f);
    EXPECT_TRUE(Near(Formula::ProcessVectorFormula("Size(bar)"), SizeTools::GetSize(bar, true)));
    EXPECT_TRUE(Near(Formula::ProcessVectorFormula("AdjPos(bar, 'yBottom')"),
                     SizeTools::GetAdjustedPosition(bar, Vector3::zero(), Alignment::yBottom, true)));
    EXPECT_TRUE(Near(Formula::ProcessVectorFormula("AdjPos(bar, '2')"),
                     SizeTools::GetAdjustedPosition(bar, Vector3::zero(), Alignment::xRight, true)));
    EXPECT_TRUE(Near(Formula::ProcessVectorFormula("V(SizeX(bar), -SizeZ(bar), x * 2)"),
                     Vector3(SizeTools::GetSize(bar, true).x, -SizeTools::GetSize(bar, true).z, 1.5f)));
    EXPECT_TRUE(Near(Formula::ProcessVectorSum("Size(bar)\xC2\xB0" "0.5#V(1, 1, 1)"),
                     SizeTools::GetSize(bar, true) * 0.5f + Vector3::one()));
}

TEST_F(FormulaVectorTest, DegToRadIsKnownToTheScalarFactorOnly) {
    EXPECT_TRUE(Near(Formula::ProcessVectorFormula("V(DegToRad, 1, 0)"), Vector3(0.0f, 1.0f, 0.0f)));
    EXPECT_TRUE(Near(Formula::ProcessVectorSum("V(1,0,0)\xC2\xB0" "DegToRad"), Vector3(0.017453292f, 0.0f, 0.0f)));
}

TEST_F(FormulaVectorTest, FailuresAreRaisedAndASyntaxErrorLogsItsTextAlone) {
    for (const char* formula : {"1 + 1", "SizeX(bar)", "DomainX(1)", "V(1, 2)", "V('a', 0, 0)", "Foo()"})
        EXPECT_THROW(Formula::ProcessVectorFormula(formula), FormulaError) << formula;

    const std::string broken = "V(1,,2)";
    const std::string reason = Engine::Expression::Parse(broken).Error().message;
    Engine::Log::Capture log;
    EXPECT_THROW(Formula::ProcessVectorSum(broken), FormulaError);
    EXPECT_TRUE(log.Has(Level::Error, reason));
    EXPECT_FALSE(log.Has(Level::Error, broken + " : " + reason));
}

}  // namespace
