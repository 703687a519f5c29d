// Trigger events as the screen wiring receives them (3D without payload, 2D with the collider),
// and the screen components that scene data names by kind: each is built from its settings, a
// setting of the wrong type or a path to nothing refuses the entry and adds nothing, and the
// components that do nothing here leave their objects as they were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/ComponentKinds.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Text.h"
#include "ui/InertComponents.h"
#include "ui/LinkScene.h"
#include "ui/LinkUIToParameter.h"
#include "ui/TriggerAdapters.h"
#include "ui/UiKinds.h"

namespace {

using namespace Configurator;
using Engine::SceneObject;

class TriggerAndKinds : public testing::Test {
protected:
    void SetUp() override { Engine::StaticState::ResetAll(); }
    void TearDown() override { Engine::StaticState::ResetAll(); }
    Engine::Runtime runtime;
};

TEST_F(TriggerAndKinds, TriggerEventsTellTheWiringWhoComesAndGoes) {
    SceneObject* door = Engine::CreateObject("Door");
    auto* volume = door->AddComponent<Engine::BoxCollider>();
    volume->isTrigger = true;
    auto* events = door->AddComponent<TriggerEvents>();
    std::vector<std::string> heard;
    events->onTriggerEnter.AddListener([&] { heard.push_back("enter"); });
    events->onTriggerExit.AddListener([&] { heard.push_back("exit"); });

    SceneObject* zone = Engine::CreateObject("Zone");
    auto* area = zone->AddComponent<Engine::BoxCollider2D>();
    area->isTrigger = true;
    auto* flat = zone->AddComponent<Trigger2DEvent>();
    std::vector<Engine::Collider2D*> entered, left;
    flat->onTriggerEnter.AddListener([&](Engine::Collider2D* c) { entered.push_back(c); });
    flat->onTriggerExit.AddListener([&](Engine::Collider2D* c) { left.push_back(c); });

    SceneObject* visitor = Engine::CreateObject("Visitor");
    visitor->AddComponent<Engine::BoxCollider>();
    auto* visitorArea = visitor->AddComponent<Engine::BoxCollider2D>();
    visitor->SetLocalPosition(Engine::Vector3(3, 0, 0));
    runtime.Step(0.1f);
    visitor->SetLocalPosition(Engine::Vector3(0.5f, 0, 0));
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    visitor->SetLocalPosition(Engine::Vector3(3, 0, 0));
    runtime.Step(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(entered, std::vector<Engine::Collider2D*>{visitorArea});
    EXPECT_EQ(left, std::vector<Engine::Collider2D*>{visitorArea});
}

TEST_F(TriggerAndKinds, ScreenComponentsAreBuiltFromSceneData) {
    RegisterUiKinds();
    SceneObject* panel = Engine::CreateObject("Panel");
    Engine::CreateObject("Toggles", panel);
    panel->AddComponent<Engine::Text>();

    struct Case {
        std::string kind;
        nlohmann::json settings;
        bool built;
    };
    const std::vector<Case> cases = {
        {"TriggerEvents", {}, true},
        {"Trigger2DEvent", {}, true},
        {"WebView", {}, true},
        {"ScrollRectByPlatform", {}, true},
        {"EditorSceneTools", {}, true},
        {"LinkScene", {{"linked", false}, {"linkedScene", "Jardin"}, {"linkedSceneIndex", 2}}, true},
        {"LinkScene", {{"linkedSceneIndex", "2"}}, false},
        {"LinkScene", {{"linked", 1}}, false},
        {"LinkUIToParameter", {{"codedTextTemplate", "<AppName> <Version>"}, {"bundleVersionCode", "12"}}, true},
        {"LinkUIToParameter", {{"codedTextTemplate", 5}}, false},
        {"AutoActivateID", {{"idToActivate", "Second"}, {"toggleParent", "Toggles"}}, true},
        {"AutoActivateID", {{"toggleParent", "Nowhere"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.settings.dump());
        nlohmann::json entry = c.settings.is_null() ? nlohmann::json::object() : c.settings;
        entry["kind"] = c.kind;
        const Engine::ComponentKinds::Builder* build = Engine::ComponentKinds::FindBuilder(c.kind);
        ASSERT_NE(build, nullptr);
        std::string error;
        EXPECT_EQ((*build)(*panel, entry, error), c.built);
        EXPECT_EQ(error.empty(), c.built) << error;
        Engine::Component* made = Engine::ComponentKinds::FindOn(*panel, c.kind);
        EXPECT_EQ(made != nullptr, c.built);
        if (made) Engine::DestroyImmediate(made);
    }
}

TEST_F(TriggerAndKinds, SettingsOfBuiltComponentsAreThoseGiven) {
    RegisterUiKinds();
    SceneObject* panel = Engine::CreateObject("Panel");
    SceneObject* toggles = Engine::CreateObject("Toggles", panel);
    auto* caption = panel->AddComponent<Engine::Text>();
    std::string error;
    const auto build = [&](const nlohmann::json& entry) { return (*Engine::ComponentKinds::FindBuilder(entry.at("kind").get<std::string>()))(*panel, entry, error); };

    ASSERT_TRUE(build({{"kind", "LinkScene"}, {"linked", false}, {"linkedScene", "Jardin"}, {"linkedSceneIndex", 2}}));
    const auto* link = panel->GetComponent<LinkScene>();
    EXPECT_FALSE(link->linked);
    EXPECT_EQ(link->linkedScene, "Jardin");
    EXPECT_EQ(link->linkedSceneIndex, 2);

    ASSERT_TRUE(build({{"kind", "LinkUIToParameter"}, {"codedTextTemplate", "<Year>"}, {"bundleVersionCode", "12"}}));
    const auto* line = panel->GetComponent<LinkUIToParameter>();
    EXPECT_EQ(line->codedTextTemplate, "<Year>");
    EXPECT_EQ(line->bundleVersionCode, "12");
    EXPECT_EQ(line->outputField.Get(), caption);

    ASSERT_TRUE(build({{"kind", "AutoActivateID"}, {"idToActivate", "B"}, {"toggleParent", "Toggles"}}));
    auto* chooser = panel->GetComponent<AutoActivateID>();
    EXPECT_EQ(chooser->toggleParent.Get(), toggles);
    EXPECT_EQ(chooser->idToActivate, "B");
}

TEST_F(TriggerAndKinds, InertComponentsLeaveTheirTogglesAsTheyWere) {
    SceneObject* toggles = Engine::CreateObject("Toggles");
    SceneObject* first = Engine::CreateObject("A", toggles);
    SceneObject* second = Engine::CreateObject("B", toggles);
    second->SetActive(false);
    auto* chooser = Engine::CreateObject("Chooser")->AddComponent<AutoActivateID>();
    chooser->toggleParent = toggles;
    chooser->ActivateID("B");
    chooser->ActivateIdIfNoneAre("B");
    EditorSceneTools::SetActiveSceneDirty();
    runtime.Step(0.1f);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace
