// The form selection: form codes and shape letters, the double curve's continuity over the widths
// gates come in, the meeting stiles lengthened with the top rail, and which rails are asked to
// bend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "product/ChangeConfiguration.h"
#include "product/Formula.h"
#include "product/FormulaParameters.h"
#include "product/ElementHelper.h"
#include "product/Product.h"
#include "product/ProductTestScene.h"

namespace {

using Configuration::ChangeConfiguration;
using Configuration::Product;
using Engine::Vector3;
using Quorvel::Math::Formula;

TEST(FormCodes, TranslateToShapeLetterPairs) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "AA"},   {"A", "AA"}, {"E", "EA"}, {"D", "DA"},   {"J", "DF"},  {"K", "FD"},
        {"L", "EG"},  {"M", "GE"}, {"BC", "BC"}, {"EE", "EE"}, {"Q", "QA"}, {"ABC", "ABCA"},
    };
    for (const auto& [form, pair] : cases) EXPECT_EQ(ChangeConfiguration::TranslateToTechnicalShape(form), pair) << form;
}

TEST(FormCodes, SlopesAndStraightNeedNoProduct) {
    Engine::Runtime runtime;
    auto* changes = Engine::CreateObject("Configuration")->AddComponent<ChangeConfiguration>();
    const std::pair<const char*, const char*> cases[] = {{"B", "0.12*x"}, {"C", "-0.12*x"}, {"A", "0"}, {"Z", "0"}, {"D", "0"}};
    for (const auto& [letter, formula] : cases) EXPECT_EQ(changes->GetFormula(letter), formula) << letter;
}

// The double curve must be continuous at its four joins and rise from 0 to its full height,
// for a pedestrian gate (n = 1) and each leaf of a swing gate (n = 2), over the widths offered.
TEST(GendarmeCurve, IsContinuousAtEveryJoinForEveryWidth) {
    for (const int n : {1, 2}) {
        for (const float width : {0.8f, 1.0f, 1.5f, 2.0f, 3.0f, 3.5f, 3.51f, 4.0f, 4.5f, 5.0f, 6.0f}) {
            SCOPED_TRACE("n " + std::to_string(n) + ", width " + std::to_string(width));
            Formula::parameters = std::make_shared<Quorvel::Math::FormulaParameters>();
            Formula::parameters->Floats().Register("$width", width);
            const std::string formula = ChangeConfiguration::GendarmeFormula(width, n);
            const bool small = width <= 3.5f;
            const double c = small ? 1.0 : 0.8946, h = small ? 0.165 : 0.25, l = small ? 0.0 : 0.395;
            const double middle = static_cast<double>(width) / n / 2;
            const double joins[] = {middle - l / 2 - c / 2, middle - l / 2, middle + l / 2, middle + l / 2 + c / 2};
            const auto at = [&](double x) { return static_cast<double>(Formula::ProcessFormula(formula, static_cast<float>(x))); };
            constexpr double kStep = 1e-4;
            for (const double join : joins) EXPECT_NEAR(at(join - kStep), at(join + kStep), 2e-4) << "join at " << join;
            EXPECT_NEAR(at(joins[0] - 0.1), 0.0, 1e-6);
            EXPECT_NEAR(at(joins[3] + 0.1), h, 1e-6);
            // Rising all the way.
            double previous = at(joins[0]);
            for (double x = joins[0]; x <= joins[3]; x += 0.01) {
                EXPECT_GE(at(x), previous - 1e-6) << "at " << x;
                previous = at(x);
            }
        }
    }
}

class FormSelectionTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::SceneObject* root = Engine::CreateObject("Portail");
        product = root->AddComponent<Product>();
        product->parameters.strings.Register("$type", "Portail");
        product->parameters.floats.Register("$width", 3.5f);
        // Rails and stiles run along their own y axis.
        for (const char* rail : {"VgTh", "VdTh", "VgTi", "VdTi"}) ProductTest::MakeElement(rail, root, Vector3(-0.03f, 0, -0.03f), Vector3(0.03f, 1.7f, 0.03f));
        for (const char* stile : {"VgMp", "VgMb", "VdMp", "VdMc"})
            ProductTest::MakeElement(stile, root, Vector3(-0.03f, 0, -0.03f), Vector3(0.03f, 1.5f, 0.03f));
        product->parameters.UpdateObjects(*product);
        changes = Engine::CreateObject("Configuration")->AddComponent<ChangeConfiguration>();
        changes->ActiveProduct(product);
    }

    float Height(const std::string& code) const {
        return Quorvel::Tools::SizeTools::GetSize(product->parameters.objects.GetByID(code).Get(), true).y;
    }
    int BendRequests(const std::string& rail) const {
        return log.Count(Engine::Log::Level::Info, "Registering Mesh ConfigRequest for " + rail);
    }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Product* product = nullptr;
    ChangeConfiguration* changes = nullptr;
};

TEST_F(FormSelectionTest, MeetingStilesRiseWithTheTopRailAtItsFarEnd) {
    const struct {
        const char* form;
        float height;
    } cases[] = {
        {"A", 1.5f},
        {"B", 1.5f + 0.12f * 1.7f},
        {"C", 1.5f - 0.12f * 1.7f},
        // Past the double curve's end (1.375 on a 3.5 m gate) its full height, 0.165.
        {"D", 1.5f + 0.165f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        changes->ApplySelection("formes", c.form);
        EXPECT_NEAR(Height("VgMb"), c.height, 1e-4);
        EXPECT_NEAR(Height("VdMc"), c.height, 1e-4);
        EXPECT_NEAR(Height("VgMp"), 1.5f, 1e-6);
    }
}

TEST_F(FormSelectionTest, RailsBendByTheirLeafsIntermediateRails) {
    const struct {
        int intermediateRails;
        int topRequests;
        int intermediateRequests;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intermediateRails);
        product->parameters.ints.Register("VgSh", c.intermediateRails);
        product->parameters.ints.Register("VdSh", c.intermediateRails);
        log.Clear();
        changes->ApplySelection("formes", "J");
        EXPECT_TRUE(changes->formApplied);
        EXPECT_NE(changes->activeFormulaTop, "0");
        EXPECT_EQ(changes->activeFormulaBottom, "-(" + changes->activeFormulaTop + ")");
        for (const char* leaf : {"Vg", "Vd"}) {
            EXPECT_EQ(BendRequests(std::string(leaf) + "Th"), c.topRequests) << leaf;
            EXPECT_EQ(BendRequests(std::string(leaf) + "Ti"), c.intermediateRequests) << leaf;
        }
    }
}

TEST_F(FormSelectionTest, AStraightFormFirstChangesNothingButFlattensAShapedProduct) {
    product->parameters.ints.Register("VgSh", 1);
    changes->ApplySelection("formes", "A");
    EXPECT_FALSE(changes->formApplied);
    EXPECT_EQ(BendRequests("VgTh"), 0);
    EXPECT_EQ(BendRequests("VgTi"), 0);

    changes->ApplySelection("formes", "E");
    EXPECT_TRUE(changes->formApplied);
    log.Clear();
    changes->ApplySelection("formes", "A");
    EXPECT_EQ(BendRequests("VgTh"), 1);
    EXPECT_EQ(BendRequests("VgTi"), 1);

    // A new product starts unshaped.
    changes->ActiveProduct(product);
    EXPECT_FALSE(changes->formApplied);
}

}  // namespace

namespace {

// One leaf of each side, each with an openwork field under its top rail; the fields' bars reach
// up to the top rail's shape, sampled at positive x on the left leaf and negative x on the right.
TEST(FormOpenwork, BarsFollowTheTopRailOfTheirLeaf) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Engine::SceneObject* root = Engine::CreateObject("Portail");
    auto* product = root->AddComponent<Product>();
    product->parameters.strings.Register("$type", "Portail");
    const auto member = [root](const std::string& code, float x, float y) {
        ProductTest::MakeElement(code, root, Vector3(-0.05f, 0, 0), Vector3(0.05f, 1, 0))->SetLocalPosition(Vector3(x, y, 0));
    };
    std::vector<Engine::SceneObject*> bars;
    for (const std::string leaf : {"Vg", "Vd"}) {
        // The opening runs from 0.05 to 0.95 both ways.
        member(leaf + "Mp", 0, 0), member(leaf + "Mb", 1, 0), member(leaf + "Tb", 0, 0), member(leaf + "Th", 0, 1);
        // A rail runs along its y axis: from the hinge on the left for the left leaf, against the
        // product's x axis for the right leaf.
        Engine::SceneObject* rail = product->GetObject()->GetChild(product->GetObject()->GetChildCount() - 1);
        rail->SetLocalRotation(Engine::Quaternion::Euler(0, 0, leaf == "Vg" ? -90.0f : 90.0f));
        ASSERT_NEAR(rail->TransformVector(Vector3(0, 1, 0)).x, leaf == "Vg" ? 1.0f : -1.0f, 1e-5);
        product->domains.Add(leaf + "D1", leaf + "Mp", leaf + "Mb", leaf + "Th", leaf + "Tb");
        const std::string field = "R#" + leaf + "1";
        product->parameters.strings.Register(field, "Zone@Z1|Type@Ajoure|Domains@" + leaf + "D1|Linked@" + leaf + "D1");
        Engine::SceneObject* element = Engine::CreateObject(field, root);
        element->AddComponent<Configuration::ElementHelper>()->productComponentID = field;
        element->SetLocalPosition(Vector3(0.05f, 0.05f, 0));
        bars.push_back(ProductTest::MakeBox("Barreau", element, Vector3(-0.01f, 0, -0.01f), Vector3(0.01f, 1, 0.01f)));
        bars.back()->SetLocalPosition(Vector3(0.45f, 0, 0));
    }
    product->parameters.UpdateObjects(*product);
    auto* changes = Engine::CreateObject("Configuration")->AddComponent<ChangeConfiguration>();
    changes->ActiveProduct(product);

    changes->ApplySelection("formes", "B");  // rising slope 0.12 x
    // The bar's middle is 0.5 from the rail's origin and it is 0.02 wide: the higher of its two
    // edges counts. Left: 0.9 + 0.12 * 0.52; right, at -0.52 and -0.48: 0.9 - 0.12 * 0.48.
    EXPECT_NEAR(bars[0]->GetLocalScale().y, 0.9f + 0.12f * 0.52f, 1e-5);
    EXPECT_NEAR(bars[1]->GetLocalScale().y, 0.9f - 0.12f * 0.48f, 1e-5);
    EXPECT_NEAR(bars[0]->GetLocalPosition().y, 0.0f, 1e-6);
    // The rectangle is kept for the next form, which starts from the unshaped field.
    EXPECT_NEAR(bars[0]->GetComponentInParent<Configuration::ElementHelper>()->defaultDomainData.rect.height, 0.9f, 1e-6);
    changes->ApplySelection("formes", "A");
    EXPECT_NEAR(bars[0]->GetLocalScale().y, 0.9f, 1e-6);
    EXPECT_NEAR(bars[1]->GetLocalScale().y, 0.9f, 1e-6);
}

}  // namespace
