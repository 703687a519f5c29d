// Tap selection: a quick press and release on a product picks its handle; a longer press, a tap
// beside the product or on the interface picks nothing; with the Toggle trigger taps pick only
// while ray selection is on, and a pick switches it off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlacementTestScene.h"
#include "placement/ElementSelector.h"
#include "platform/core/StaticState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRaycaster.h"

namespace {

using Configurator::ElementSelector;

class Selecting : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        scene = std::make_unique<PlacementScene>();
        // A product of 2 x 1.6 m on the products' layer, carried by the handle.
        Engine::SceneObject* product = Engine::CreateObject("portail");
        product->layer = 8;
        auto* box = product->AddComponent<Engine::BoxCollider>();
        box->size = Engine::Vector3(2.0f, 1.6f, 0.1f);
        box->center = Engine::Vector3(0, 0.8f, 0);
        scene->handle->SetActiveProduct(product);
        selector = Engine::CreateObject("Selector")->AddComponent<ElementSelector>();
        selector->onElementSelected.AddListener([this](const std::string& name) { picked.push_back(name); });
        scene->Step();
        onProduct = scene->ScreenOf(product->GetPosition() + Engine::Vector3(0, 0.8f, 0));
    }
    void TearDown() override {
        scene.reset();
        Engine::StaticState::ResetAll();
    }
    // Press, wait `frames` frames of 1/60 s, release.
    void Press(Engine::Vector2 at, int frames) {
        scene->input->Press(at);
        scene->input->NextFrame();
        if (frames > 1) scene->input->Wait(frames - 1);
        scene->input->Release(at).NextFrame();
        scene->Play();
    }

    std::unique_ptr<PlacementScene> scene;
    ElementSelector* selector = nullptr;
    std::vector<std::string> picked;
    Engine::Vector2 onProduct;
};

TEST_F(Selecting, AQuickTapOnAProductPicksItsHandleAndALongPressOrAMissDoesNot) {
    struct Case {
        Engine::Vector2 offset;
        int frames;
        bool picks;
    };
    const std::vector<Case> cases = {
        {{0, 0}, 1, true},       // a click: 1/60 s
        {{0, 0}, 9, false},      // 0.15 s: no tap
        {{0, 0}, 5, true},       // 0.083 s
        {{450, 250}, 1, false},  // beside the product
    };
    for (const Case& c : cases) {
        picked.clear();
        Press(onProduct + c.offset, c.frames);
        EXPECT_EQ(picked.size(), c.picks ? 1u : 0u) << c.offset.x << " " << c.frames;
        if (c.picks && !picked.empty()) EXPECT_EQ(picked.front(), "Handle");
    }
}

TEST_F(Selecting, AReleaseInTheNextFrameIsATapEvenWhenThatFrameWasLong) {
    scene->input->Press(onProduct).NextFrame().Release(onProduct).NextFrame();
    scene->runtime.Step(1.0f / 60.0f);
    scene->runtime.Step(0.4f);  // a slow frame
    scene->Step(2);
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(Selecting, WithToggleTapsPickOnlyWhileRaySelectionIsOn) {
    selector->trigger = ElementSelector::TriggerType::Toggle;
    std::vector<bool> states;
    selector->onSelectorState.AddListener([&states](bool on) { states.push_back(on); });
    Press(onProduct, 1);
    EXPECT_TRUE(picked.empty());
    selector->ToggleRaySelection();
    Press(onProduct, 1);
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_FALSE(selector->raySelectionActive);
    Press(onProduct, 1);
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(Selecting, ATapOnTheInterfacePicksNothing) {
    Engine::SceneObject* canvas = Engine::CreateObject("UI");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::UIRaycaster>();
    Engine::SceneObject* panel = Engine::CreateObject("Panel", canvas);
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    panel->AddComponent<Engine::Image>();
    scene->Step();
    Press(onProduct, 1);
    EXPECT_TRUE(picked.empty());
}

}  // namespace
