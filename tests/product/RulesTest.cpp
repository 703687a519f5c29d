// Bar spacing rules of openwork leaves and the arched top, with the figures they are known by.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "product/Rules.h"

namespace {

using Configurator::Rules;
using Engine::Log::Level;

TEST(Rules, BarsOfOneLeaf) {
    EXPECT_EQ(Rules::Dorvik_Calcul_Nb_Barreaux(1500.0f, 110.0f, 20.0f), 11.0f);
}

struct HalfCase {
    float visuelVantail;  // with bars of 10 and gaps of 10: ratio (visuel + 10) / 20
    float ratio;
    float bars;
};

class RulesHalves : public testing::TestWithParam<HalfCase> {};

TEST_P(RulesHalves, GoToTheEvenNeighbour) {
    const HalfCase& c = GetParam();
    ASSERT_EQ((c.visuelVantail + 10.0f) / 20.0f, c.ratio);
    EXPECT_EQ(Rules::Dorvik_Calcul_Nb_Barreaux(c.visuelVantail, 10.0f, 10.0f), c.bars);
}

INSTANTIATE_TEST_SUITE_P(Rounding, RulesHalves,
                         testing::Values(HalfCase{160.0f, 8.5f, 7.0f}, HalfCase{180.0f, 9.5f, 9.0f}, HalfCase{40.0f, 2.5f, 1.0f},
                                         HalfCase{60.0f, 3.5f, 3.0f}, HalfCase{161.0f, 8.55f, 8.0f}));

TEST(Rules, GapOfASlidingLeafIsRoundedToTwoDecimals) {
    EXPECT_EQ(Rules::Dorvik_Calcul_Ecart_Barreaux_Coulissants(110.0f, 20.0f, 1500.0f), 106.67f);
}

TEST(Rules, GapOfATwoLeafGateIsRefinedOnTheServiceLeaf) {
    // n = 9, refined gap 1000/9, m = 22, (3000 - 20 * 25) / 22 = 113.636...
    EXPECT_EQ(Rules::Dorvik_Calcul_Ecart_Barreaux(110.0f, 25.0f, 1200.0f, 3000.0f), 113.64f);
}

TEST(Rules, ServiceLeafOfATwoLeafGate) {
    Engine::Log::Capture log;
    const auto result = Rules::Dorvik_Calcul_Largeur_Vantail_Service_Barreaux(3500, 1200, 110, 10, 10, true, 60, 20, 25);
    EXPECT_EQ(result.ecartReel, 111.25f);
    EXPECT_EQ(result.nbElements, 7);
    EXPECT_EQ(result.passageService, 1205.0f);
    const char* lines[] = {"visuelSouhaite: 1060", "ecartAffinage: 110.625",  "largeurVisuelTotal: 3220",
                           "ecartReel: 111.25",    "nbEcartsPassage: 8",      "passageService: 1205"};
    for (const char* line : lines) EXPECT_TRUE(log.Has(Level::Info, line)) << line;
    ASSERT_EQ(log.Lines().size(), std::size(lines));
    for (std::size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(log.Lines()[i].text, lines[i]);
}

TEST(Rules, ARightServiceLeafLosesTheRightClearance) {
    // a = 30 + 120 + 10 = 160, visuel 1040, n = 8, refined gap 108.125, visible total 3200, m = 24,
    // real gap 2650 / 24 = 110.41666..., 8 gaps, passage 883.333... + 160 + 175 = 1218.3.
    Engine::Log::Capture log;
    const auto result = Rules::Dorvik_Calcul_Largeur_Vantail_Service_Barreaux(3500, 1200, 110, 10, 30, false, 60, 20, 25);
    EXPECT_EQ(result.ecartReel, static_cast<float>(2650.0 / 24.0));
    EXPECT_EQ(result.nbElements, 7);
    EXPECT_EQ(result.passageService, 1218.3f);
    EXPECT_TRUE(log.Has(Level::Info, "ecartAffinage: 108.125"));
    EXPECT_TRUE(log.Has(Level::Info, "ecartReel: 110.42"));
}

TEST(Rules, ArchedTopIsFlatAtItsEndsAndRisesToTheMiddle) {
    for (float width : {1.0f, 2.5f, 4.0f, 6.0f}) {
        EXPECT_EQ(Rules::GetDelta_E(width, width / 2.0f), 0.0f) << width;
        EXPECT_EQ(Rules::GetDelta_E(width, -width / 2.0f), 0.0f) << width;
        const double radius2 = 74.770615;
        const double rise = std::sqrt(radius2) - std::sqrt(radius2 - width * width / 4.0);
        EXPECT_NEAR(Rules::GetDelta_E(width, 0.0f), rise, 1e-5) << width;
        EXPECT_GT(Rules::GetDelta_E(width, 0.0f), Rules::GetDelta_E(width, width / 4.0f));
        EXPECT_GT(Rules::GetDelta_E(width, width / 4.0f), 0.0f);
    }
    EXPECT_NEAR(std::sqrt(Rules::kArcRadiusSquared), 8.647f, 1e-5f);
    // Beyond the radius there is no arc.
    EXPECT_TRUE(std::isnan(Rules::GetDelta_E(20.0f, 0.0f)));
}

TEST(Rules, AGapOfMinusTheBarWidthDividesByZeroSilently) {
    Engine::Log::Capture log;
    EXPECT_EQ(Rules::Dorvik_Calcul_Nb_Barreaux(1500.0f, -20.0f, 20.0f), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Rules::Dorvik_Calcul_Ecart_Barreaux_Coulissants(-20.0f, 20.0f, 1500.0f)));
    EXPECT_TRUE(std::isnan(Rules::Dorvik_Calcul_Ecart_Barreaux(-25.0f, 25.0f, 1200.0f, 3000.0f)));
    EXPECT_TRUE(log.Lines().empty());
    const auto result = Rules::Dorvik_Calcul_Largeur_Vantail_Service_Barreaux(3500, 1200, -25, 10, 10, true, 60, 20, 25);
    EXPECT_TRUE(std::isnan(result.ecartReel));
    EXPECT_TRUE(std::isnan(result.passageService));
    EXPECT_EQ(result.nbElements, -1);
}

}  // namespace
