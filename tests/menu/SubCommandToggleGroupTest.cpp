// A catalogue filter bound to a toggle group: the group's selection becomes the filter's condition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestScene.h"
#include "catalogue/DatabaseSubCommand.h"
#include "menu/ToggleGroupExtended.h"
#include "platform/core/Log.h"

using namespace Engine;
using Quorvel::Database::CommandElementType;
using Quorvel::Database::DatabaseSubCommand;

namespace {

struct SentPiece {
    std::string id;
    std::string text;
};

class SubCommandToggleGroupTest : public testing::Test {
protected:
    SubCommandToggleGroupTest() {
        SceneObject* groupObject = CreateObject("Filters");
        group = groupObject->AddComponent<ToggleGroupExtended>();
        group->allowedSimultaniousToggles = 0;  // any number on
        group->selectionField = SelectionField::DynamicButtonHandler;
        for (const char* value : {"Alu", "Bois", "Acier"}) toggles.push_back(MenuScene::AddCatalogueEntry(groupObject, value));

        filter = CreateObject("Filter")->AddComponent<DatabaseSubCommand>();
        filter->commandElementID = "f1";
        filter->rsCC.column = "matiere";
        filter->rsCC.ccOperator = "LIKE";
        filter->rsCC.multiElementLink = "OR";
        filter->onSubCommandChanged.AddPersistentListener(
            [this](CommandElementType, const std::string& id, const std::string& text) { sent.push_back({id, text}); });
        scene.Settle();
    }

    MenuScene scene;
    Log::Capture log;
    ToggleGroupExtended* group = nullptr;
    std::vector<Toggle*> toggles;
    DatabaseSubCommand* filter = nullptr;
    std::vector<SentPiece> sent;
};

TEST_F(SubCommandToggleGroupTest, RestoresTheLastFiltersAndFollowsLaterSelections) {
    int oldListenerCalls = 0;
    group->onSelectionChanged.AddListener([&](std::vector<std::string>&) { ++oldListenerCalls; });
    filter->activefilters = {"Bois"};
    toggles[0]->SetIsOn(true);

    filter->AssignToToggleGroupEvent(*group);
    scene.Settle();
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[2]->IsOn());
    EXPECT_EQ(oldListenerCalls, 0);  // the earlier run-time listener was removed
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, "f1");
    EXPECT_EQ(sent.back().text, "(matiere LIKE 'Bois')");

    toggles[2]->SetIsOn(true);
    scene.Settle();
    EXPECT_EQ(sent.back().text, "(matiere LIKE 'Bois') OR (matiere LIKE 'Acier')");
    EXPECT_EQ(filter->activefilters, (std::vector<std::string>{"Bois", "Acier"}));
}

TEST_F(SubCommandToggleGroupTest, DisabledFilterLeavesTheGroupAlone) {
    filter->isEnabled = false;
    toggles[0]->SetIsOn(true);
    filter->AssignToToggleGroupEvent(*group);
    scene.Settle();
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(group->onSelectionChanged.GetListenerCount(), 0);
}

}  // namespace
