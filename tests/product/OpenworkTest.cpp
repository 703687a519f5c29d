// Bar placement of a two-leaf gate and the passage of its service leaf read from a product.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "product/DynamicParameters.h"
#include "product/Openwork.h"
#include "product/ProductTestScene.h"

namespace {

using Configurator::Openwork;
using Engine::Vector3;
using Engine::Log::Level;

TEST(Openwork, PlacementDataKeepsTheRealGapUnrounded) {
    Engine::Log::Capture log;
    const auto result = Openwork::GetPlacementData(25.0f, 110.0f, 1200.0f, 3000.0f);
    EXPECT_EQ(result.ecartReel, static_cast<float>(2500.0 / 22.0));
    EXPECT_NE(result.ecartReel, 113.64f);
    EXPECT_EQ(result.nbElements, 8);
    EXPECT_EQ(result.passageService, 0.0f);
    const char* lines[] = {"GetPlacementData (25 , 110 , 1200 , 3000",
                           "ecartAffinage: 111.11111111111111",
                           "ecartAffinage aroundi 2: 111.11",
                           "ecartReel: 113.63636363636364",
                           "ecartReel aroundi 2: 113.64",
                           "nbEcartsPassage: 9"};
    ASSERT_EQ(log.Lines().size(), std::size(lines));
    for (std::size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(log.Lines()[i].text, lines[i]);
}

TEST(Openwork, ANewRecordHoldsZeros) {
    const Openwork openwork;
    EXPECT_EQ(openwork.parameters.nbElements, 0);
    EXPECT_EQ(openwork.parameters.ecartReel, 0.0f);
    EXPECT_EQ(openwork.parameters.passageService, 0.0f);
}

class OpenworkPassageTest : public testing::Test {
protected:
    void SetUp() override {
        // Closing stiles 60 (left) and 40 (right) wide; the left one is scaled, which does not count.
        Engine::SceneObject* left = ProductTest::MakeBox("VgMp", nullptr, Vector3(-30, 0, -20), Vector3(30, 1800, 20));
        left->SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
        Engine::SceneObject* right = ProductTest::MakeBox("VdMp", nullptr, Vector3(-20, 0, -20), Vector3(20, 1800, 20));
        product.objects.Register("VgMp", left);
        product.objects.Register("VdMp", right);
        product.floats.Register("$emp", 10.0f);
        product.floats.Register("Vecb", 20.0f);
    }

    Engine::Runtime runtime;
    Configuration::DynamicParameters product;
};

TEST_F(OpenworkPassageTest, SumsGapsBarsStilesAndClearances) {
    Engine::Log::Capture log;
    // 8 gaps of 111.25 + 7 bars of 25 + 2 x 60 + 10 + 20 / 2.
    EXPECT_EQ(Openwork::GetPassageService(product, true, 25.0f, 7, 111.25f), 1205.0f);
    EXPECT_TRUE(log.Has(Level::Info, "passageService: 1205"));
    // The same with the right stile of 40.
    EXPECT_EQ(Openwork::GetPassageService(product, false, 25.0f, 7, 111.25f), 1165.0f);
    // Rounded to one decimal: 4 gaps of 100.333 + 3 bars of 20 + 120 + 20.
    EXPECT_EQ(Openwork::GetPassageService(product, true, 20.0f, 3, 100.333f), 601.3f);
}

TEST_F(OpenworkPassageTest, AMissingStileCountsAsZeroWidth) {
    product.objects.Remove("VdMp");
    Engine::Log::Capture log;
    EXPECT_EQ(Openwork::GetPassageService(product, false, 25.0f, 7, 111.25f), 1085.0f);
    EXPECT_TRUE(log.Has(Level::Warning, "Requesting size of null object - return size zero"));
}

}  // namespace
