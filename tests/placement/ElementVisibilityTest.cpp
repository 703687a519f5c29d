// Hiding parts of a product carried by a handle, and emptying the handles below an object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlacementTestScene.h"
#include "placement/ToggleElementVisibility.h"
#include "placement/UnloadChildElements.h"
#include "platform/core/StaticState.h"
#include "product/ElementHelper.h"
#include "ui/LifeAdapters.h"

namespace {

using Configurator::ToggleElementVisibility;

class ElementVisibility : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        scene = std::make_unique<PlacementScene>();
        // A gate with two leaves (element codes "Vg" and "Vd", the right one inactive) and a
        // handle bar named "Poignee".
        product = Engine::CreateObject("portail");
        left = AddElement("Vantail gauche", "Vg");
        right = AddElement("Vantail droit", "Vd");
        right->SetActive(false);
        bar = Engine::CreateObject("Poignee", product);
        scene->handle->SetActiveProduct(product);
        scene->Step();
        toggle = scene->handle->GetObject()->AddComponent<ToggleElementVisibility>();
        scene->Step();
    }
    void TearDown() override {
        scene.reset();
        Engine::StaticState::ResetAll();
    }
    Engine::SceneObject* AddElement(const char* name, const char* code) {
        Engine::SceneObject* object = Engine::CreateObject(name, product);
        object->AddComponent<Configuration::ElementHelper>()->productComponentID = code;
        return object;
    }

    std::unique_ptr<PlacementScene> scene;
    Engine::SceneObject* product = nullptr;
    Engine::SceneObject *left = nullptr, *right = nullptr, *bar = nullptr;
    ToggleElementVisibility* toggle = nullptr;
};

TEST_F(ElementVisibility, NamedObjectsAndCodedElementsAreShownOrHidden) {
    struct Case {
        std::string what;
        std::vector<std::string> names, codes;
        bool state;
        int switched;
        bool product, left, right, bar;
    };
    const std::vector<Case> cases = {
        {"the whole product by its name", {"portail"}, {}, false, 1, false, true, false, true},
        {"and back", {"portail"}, {}, true, 1, true, true, false, true},
        {"an inactive element by its code", {}, {"Vd"}, true, 1, true, true, true, true},
        {"a name and a code of two parts", {"Poignee"}, {"Vg"}, false, 2, true, false, true, false},
        {"a part both named and coded counts once", {"Vantail gauche"}, {"Vg"}, true, 1, true, true, true, false},
        {"names and codes nothing has", {"Volet"}, {"Xx"}, false, 0, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toggle->goNames = c.names;
        toggle->elementIDs = c.codes;
        EXPECT_EQ(toggle->ToggleVisibility(c.state), c.switched);
        EXPECT_EQ(product->activeSelf(), c.product);
        EXPECT_EQ(left->activeSelf(), c.left);
        EXPECT_EQ(right->activeSelf(), c.right);
        EXPECT_EQ(bar->activeSelf(), c.bar);
    }
}

TEST_F(ElementVisibility, WithoutAHandleNothingIsSwitched) {
    auto* lone = Engine::CreateObject("Alone")->AddComponent<ToggleElementVisibility>();
    lone->goNames = {"portail"};
    EXPECT_EQ(lone->ToggleVisibility(false), 0);
    EXPECT_TRUE(product->activeSelf());
}

TEST_F(ElementVisibility, UnloadingEmptiesTheHandlesBelowAndReArmsTheirFirstActivation) {
    Engine::SceneObject* holder = Engine::CreateObject("Elements");
    scene->handle->GetObject()->SetParent(holder, false);
    auto* events = scene->handle->GetObject()->AddComponent<Configurator::EngineCallbackEvents>();
    int firstEnables = 0;
    events->onFirstEnable.AddListener([&firstEnables] { ++firstEnables; });
    scene->Step();
    // Its first activation ran as it was added.
    ASSERT_TRUE(events->wasAlreadyEnabled);
    events->SetEnabled(false);
    Engine::Ref<Engine::SceneObject> carried(product);

    auto* unload = holder->AddComponent<Configurator::UnloadChildElements>();
    EXPECT_EQ(unload->UnloadElements(), 1);
    scene->Step();
    EXPECT_FALSE(scene->handle->activeProduct);
    EXPECT_FALSE(carried) << "the released product is destroyed";
    EXPECT_TRUE(events->IsEnabled());
    EXPECT_EQ(firstEnables, 1);
    // Nothing below: nothing emptied.
    EXPECT_EQ(Engine::CreateObject("Empty")->AddComponent<Configurator::UnloadChildElements>()->UnloadElements(), 0);
}

}  // namespace
