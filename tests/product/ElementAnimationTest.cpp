// The opening of moving parts: swing leaves turn by their offsets, a sliding gate's "pivotC" runs
// by the product's width (and a swing gate's does not move), a type without a set of its own takes
// the default set, the template entry builds the component, the animation controller's
// "animationProgress" drives it, and a product prepared while the others stand open opens too.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/ComponentKinds.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "product/ComponentKinds.h"
#include "product/ElementAnimation.h"
#include "product/Product.h"
#include "support/Near.h"

namespace {

using Configuration::ElementAnimation;
using Engine::SceneObject;
using Engine::Vector3;

constexpr const char* kController = R"({"defaultState": "Ferme", "parameters": [{"name": "toggle", "type": "trigger"}],
  "states": [{"name": "Ferme", "property": "animationProgress", "to": 0, "duration": 1.0,
              "transitions": [{"to": "Ouvert", "trigger": "toggle"}]},
             {"name": "Ouvert", "property": "animationProgress", "to": 1, "duration": 1.0,
              "transitions": [{"to": "Ferme", "trigger": "toggle"}]}]})";

class Opening : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        Configuration::RegisterComponentKinds();
    }
    void TearDown() override { Engine::StaticState::ResetAll(); }

    // A product root of that type and width with the parts "pivotG" (at x -1) and "pivotC".
    SceneObject* MakeProduct(const std::string& type, float width) {
        SceneObject* holder = Engine::CreateObject("Holder");
        SceneObject* root = Engine::CreateObject("produit", holder);
        auto* product = root->AddComponent<Configuration::Product>();
        product->parameters.strings.Register("$type", type);
        product->parameters.floats.Register("$width", width);
        SceneObject* frame = Engine::CreateObject("cadre", root);
        Engine::CreateObject("pivotG", frame)->SetLocalPosition({-1, 0, 0});
        Engine::CreateObject("pivotC", root);
        return root;
    }
    static ElementAnimation::ElementData Part(const std::string& name, Vector3 offsetRot) {
        ElementAnimation::ElementData part;
        part.refName = name;
        part.offsetRot = offsetRot;
        return part;
    }
    static void Run(Engine::Runtime& runtime, int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(0.05f);
    }

    Engine::Runtime runtime;
};

TEST_F(Opening, PartsGoFromClosedToOpenByTheProgress) {
    struct Case {
        std::string type;
        float width;
        Vector3 pivotCAtOpen;
    };
    const Case cases[] = {{"PortailCoulissant", 4.0f, {4, 0, 0}}, {"Portail", 4.0f, {0, 0, 0}}};
    for (const Case& c : cases) {
        SceneObject* root = MakeProduct(c.type, c.width);
        auto* animation = root->AddComponent<ElementAnimation>();
        animation->elementData.push_back({c.type, {Part("pivotG", {0, 90, 0}), Part("pivotC", {0, 0, 0})}});
        animation->Init(*root->GetParent());
        SceneObject* leaf = root->Find("cadre/pivotG");
        SceneObject* slide = root->Find("pivotC");
        ASSERT_TRUE(animation->SetAnimatedFloat("animationProgress", 0.5f));
        EXPECT_FALSE(animation->SetAnimatedFloat("autre", 1.0f));
        Run(runtime, 1);
        EXPECT_NEAR(leaf->GetLocalEulerAngles().y, 45.0f, 0.01f) << c.type;
        EXPECT_TRUE(TestSupport::Near(leaf->GetLocalPosition(), Vector3(-1, 0, 0), 1e-5f));
        animation->SetAnimatedFloat("animationProgress", 1.0f);
        Run(runtime, 1);
        EXPECT_TRUE(TestSupport::Near(slide->GetLocalPosition(), c.pivotCAtOpen, 1e-5f)) << c.type;
        EXPECT_FLOAT_EQ(ElementAnimation::commonAnimationProgress, 1.0f);
        Engine::StaticState::ResetAll();
        Configuration::RegisterComponentKinds();
    }
}

TEST_F(Opening, ATypeWithoutItsOwnSetTakesTheDefaultOneAndNoSetAtAllMovesNothing) {
    SceneObject* root = MakeProduct("Portillon", 1.0f);
    auto* animation = root->AddComponent<ElementAnimation>();
    animation->elementData.push_back({"Portail", {Part("pivotC", {0, 10, 0})}});
    animation->defaultData = {Part("pivotG", {0, -80, 0})};
    animation->Init(*root);
    ASSERT_EQ(animation->data.size(), 1u);
    EXPECT_EQ(animation->data[0].refName, "pivotG");

    SceneObject* bare = MakeProduct("Cloture", 2.0f);
    auto* none = bare->AddComponent<ElementAnimation>();
    none->Init(*bare);
    none->SetAnimatedFloat("animationProgress", 1.0f);
    Run(runtime, 1);
    EXPECT_TRUE(TestSupport::Near(bare->Find("cadre/pivotG")->GetLocalEulerAngles(), Vector3::zero(), 1e-4f));
}

TEST_F(Opening, TheTemplateEntryBuildsItAndTheControllerOpensEveryProductTogether) {
    SceneObject* first = MakeProduct("Portail", 3.5f);
    const auto* build = Engine::ComponentKinds::FindBuilder("ElementAnimation");
    ASSERT_NE(build, nullptr);
    std::string error;
    const nlohmann::json entry = {{"kind", "ElementAnimation"},
                                  {"productType", "Portail"},
                                  {"data", {{{"refName", "pivotG"}, {"offsetRot", {0, 90, 0}}}}}};
    ASSERT_TRUE((*build)(*first, entry, error)) << error;
    // A part without its name is refused and adds nothing.
    EXPECT_FALSE((*build)(*first, {{"kind", "ElementAnimation"}, {"data", {{{"offsetRot", {0, 1, 0}}}}}}, error));
    EXPECT_EQ(first->GetComponents<ElementAnimation>().size(), 1u);

    auto controller = std::make_shared<Engine::AnimatorController>(Engine::AnimatorController::FromJson(kController));
    first->AddComponent<Engine::Animator>()->SetController(controller);
    auto* animation = first->GetComponent<ElementAnimation>();
    animation->Init(*first);
    animation->Play();
    Run(runtime, 30);
    EXPECT_NEAR(first->Find("cadre/pivotG")->GetLocalEulerAngles().y, 90.0f, 0.01f);

    // Prepared while the first stands open, the second opens by itself.
    SceneObject* second = MakeProduct("Portail", 3.5f);
    ASSERT_TRUE((*build)(*second, entry, error)) << error;
    second->AddComponent<Engine::Animator>()->SetController(controller);
    second->GetComponent<ElementAnimation>()->Init(*second);
    Run(runtime, 30);
    EXPECT_NEAR(second->Find("cadre/pivotG")->GetLocalEulerAngles().y, 90.0f, 0.01f);
}

}  // namespace
