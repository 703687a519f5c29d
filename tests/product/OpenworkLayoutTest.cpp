// An openwork opening filled by the bar spacing rules: the count and the gap follow the opening's
// width (in millimetres for the rules), bars stand at equal gaps from stile to stile, and the
// bar template comes from the product when the row names it.
#include "product/OpenworkLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "product/Product.h"
#include "product/ProductTestScene.h"

namespace {

using Configurator::OpenworkHandler;
using Configurator::OpenworkLayout;
using Engine::SceneObject;
using Engine::Vector3;

// Width and depth of the bar in metres; the rules count it as 25 mm.
constexpr float kBar = 0.025f;

// Sets up a product with a registered bar template and an element holding a row of two bars. The
// handler gets a wanted gap but no template, so Fit has to obtain one from the product through the
// row's name, Barreau@2. The log is captured for the whole test, so refusals can be counted.
class OpenworkLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        SceneObject* root = Engine::CreateObject("Portail");
        product = root->AddComponent<Configuration::Product>();
        SceneObject* holder = Engine::CreateObject("Templates", root);
        // Centred on its pivot and 1 high, so a bar's edges lie half a width either side of its
        // position and its y scale equals its height.
        bar = ProductTest::MakeBox("Barreau", holder, Vector3(-kBar / 2, 0, -kBar / 2), Vector3(kBar / 2, 1, kBar / 2));
        holder->SetActive(false);
        product->parameters.templates.Register("Barreau", bar);
        element = Engine::CreateObject("R#Vg1", root);
        element->SetLocalPosition(Vector3(0.08f, 0.08f, 0));
        row = Engine::CreateObject("Barreau@2", element);
        handler = row->AddComponent<OpenworkHandler>();
        handler->ecartSouhaite = 0.11f;
        for (int i = 0; i < 2; ++i) Engine::Instantiate(bar, row)->name = "Barreau";
    }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Configuration::Product* product = nullptr;
    SceneObject* bar = nullptr;
    SceneObject* element = nullptr;
    SceneObject* row = nullptr;
    OpenworkHandler* handler = nullptr;
};

// In these cases the count is the smallest whose gap stays within the wanted 110 mm. For a width
// of 500, two bars would leave 450 / 3 = 150, while three leave 425 / 4 = 106.25.
TEST_F(OpenworkLayoutTest, CountAndGapFollowTheWidth) {
    struct Case {
        float width;
        int bars;
        float gapMm;  // (width - bars x 25) / (bars + 1), to a hundredth, halves to even
    } cases[] = {{0.5f, 3, 106.25f}, {1.0f, 7, 103.12f}, {1.56f, 11, 107.08f}, {2.4f, 17, 109.72f}};
    ASSERT_EQ(OpenworkLayout::Find(*element), handler);
    // The same handler serves all the widths, so each fit starts from the bars left by the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(OpenworkLayout::Fit(*handler, *product, c.width, 1.44f));
        EXPECT_EQ(handler->numberOfElements, c.bars);
        EXPECT_NEAR(handler->interval * 1000.0f, c.gapMm, 1e-3f);
        EXPECT_EQ(handler->offset, handler->interval);
        EXPECT_EQ(handler->largeurZoneVantail, c.width);
        EXPECT_EQ(row->name, "Barreau@" + std::to_string(c.bars));
        ASSERT_EQ(row->GetChildCount(), c.bars);
        // Equal gaps at both stiles, and the bars as high as the opening.
        const float first = row->GetChild(0)->GetLocalPosition().x - kBar / 2;
        const float last = c.width - (row->GetChild(c.bars - 1)->GetLocalPosition().x + kBar / 2);
        EXPECT_NEAR(first, handler->interval, 1e-5f);
        // Looser than the first gap because the rounding of the gap adds up along the row: for 1
        // m, 7 x 25 + 8 x 103.12 = 999.96, which leaves the last gap 0.04 mm wider.
        EXPECT_NEAR(last, handler->interval, 1e-4f);
        EXPECT_NEAR(row->GetChild(0)->GetLocalScale().y, 1.44f, 1e-5f);
    }
}

TEST_F(OpenworkLayoutTest, AnOpeningThatCannotBeFilledKeepsItsBars) {
    struct Case {
        const char* label;
        float wantedGap;
        float width;
        bool withTemplate;
    } cases[] = {{"no wanted gap", 0.0f, 1.0f, true}, {"narrower than a bar", 0.11f, 0.02f, true},
                 {"no room for one bar", 0.11f, 0.03f, true}, {"no template", 0.11f, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        handler->ecartSouhaite = c.wantedGap;
        // Cleared on each pass so that the template has to be looked up in the product again.
        handler->templateElement = nullptr;
        // This replaces the registration for good, so the case without a template must stay last.
        if (!c.withTemplate) product->parameters.templates.Register("Barreau", nullptr);
        EXPECT_FALSE(OpenworkLayout::Fit(*handler, *product, c.width, 1.0f));
        // A refusal must come before any change: the two bars and the name are as SetUp left them.
        EXPECT_EQ(row->GetChildCount(), 2);
        EXPECT_EQ(row->name, "Barreau@2");
    }
    // One warning for each of the four refused cases.
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "Openwork Barreau@2"), 4);
}

}  // namespace
