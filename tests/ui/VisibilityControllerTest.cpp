// Visibility states: each type applied by Show, the malformed texts refused, and the saved state
// written in content order and read back by a new controller.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Button.h"
#include "support/TestSupport.h"
#include "ui/VisibilityController.h"

namespace {

using Configurator::VisibilityController;
using Type = VisibilityController::VisibilityType;
using Engine::SceneObject;

class Visibility : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        ASSERT_TRUE(Engine::Preferences::Open(folder.Path()));
        Engine::Preferences::DeleteAll();
    }
    void TearDown() override {
        Engine::Preferences::DeleteAll();
        Engine::StaticState::ResetAll();
    }
    // A controller over children "A", "B", "C" (each with children "true" and "done").
    VisibilityController* Make(Type type, bool save) {
        SceneObject* holder = Engine::CreateObject("Holder");
        for (const char* name : {"A", "B", "C"}) {
            SceneObject* child = Engine::CreateObject(name, holder);
            Engine::CreateObject("true", child);
            Engine::CreateObject("done", child);
            child->AddComponent<Engine::Button>();
        }
        auto* controller = holder->AddComponent<VisibilityController>();
        controller->type = type;
        controller->saveState = save;
        controller->stateName = "tabs";
        return controller;
    }

    TestSupport::TempDir folder;
    Engine::Runtime runtime;
};

TEST_F(Visibility, ShowAppliesTheStateByType) {
    auto* shown = Make(Type::ShowHide, false);
    shown->Show("B|false");
    EXPECT_FALSE(shown->content[1]->activeSelf());
    shown->Show("B|TRUE");
    EXPECT_TRUE(shown->content[1]->activeSelf());

    auto* child = Make(Type::ChildObject, false);
    child->Show("A|done");
    EXPECT_FALSE(child->content[0]->Find("true")->activeSelf());
    EXPECT_TRUE(child->content[0]->Find("done")->activeSelf());
    EXPECT_EQ(child->StateOf(*child->content[0]), "done");

    auto* buttons = Make(Type::ButtonState, false);
    buttons->Show("C|False");
    EXPECT_FALSE(buttons->content[2]->GetComponent<Engine::Button>()->GetInteractable());
    EXPECT_TRUE(buttons->content[0]->GetComponent<Engine::Button>()->GetInteractable());
}

TEST_F(Visibility, MalformedTextsAndUnknownNamesChangeNothing) {
    auto* controller = Make(Type::ShowHide, true);
    for (const std::string text : {"A", "A|false|x", "", "Z|false", "A|peut-être"}) controller->Show(text);
    for (const auto& object : controller->content) EXPECT_TRUE(object->activeSelf());
}

TEST_F(Visibility, SavedStateIsWrittenInContentOrderAndRestoredByTheNextController) {
    auto* controller = Make(Type::ShowHide, true);
    controller->Show("B|False");
    EXPECT_EQ(Engine::Preferences::GetString("tabs"), "0@True|1@False|2@True");

    auto* next = Make(Type::ShowHide, true);
    next->defaultState = "True";
    next->Initialize(false);
    EXPECT_TRUE(next->content[0]->activeSelf());
    EXPECT_FALSE(next->content[1]->activeSelf());
    // A damaged entry is skipped; the good ones still apply.
    Engine::Preferences::SetString("tabs", "9@False|x@False|2@False");
    next->Initialize(true);
    EXPECT_TRUE(next->content[1]->activeSelf());  // the default again
    EXPECT_FALSE(next->content[2]->activeSelf());
}

}  // namespace
