// The lists and buttons that show the menu: pages of entries, the buttons' captions, layout and
// availability, the only entry picked by itself, and the path display leading back a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuCatalogue.h"
#include "MenuTestScene.h"
#include "catalogue/Query.h"
#include "catalogue/TranslationManager.h"
#include "materials/TextureManager.h"
#include "menu/ActiveElements.h"
#include "menu/ConfigDatabaseResults.h"
#include "menu/DatabaseResultsManager.h"
#include "menu/DisplayHierarchy.h"
#include "menu/DynamicButtonHandler.h"
#include "menu/ParametersToUIHandler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/database/SqliteConnection.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/TestSupport.h"

using Engine::Log::Level;
using Quorvel::DynamicParameters::StringParameters;
using Rows = std::vector<StringParameters>;

namespace {

const char* const kCatalogue = R"(
INSERT INTO T_TRAD (id, FR, EN, Dispo, displayParam) VALUES
  ('[coloris]RAL7016', 'Gris anthracite', 'Anthracite grey', '2', 'h=80;div=30/35;img=TEX;pa=no'),
  ('[coloris]RAL3004', 'Rouge pourpre', NULL, '1', 'img=UI/swatch'),
  ('[coloris]RAL9010', NULL, NULL, '0', NULL),
  ('[coloris]RAL5014', 'Bleu', NULL, 'x', NULL);
INSERT INTO T_CONFIGMENU (id, NIV0, NIV1, NIV2, COMMAND, DEPENDENCY) VALUES
  ('M1', 'Couleurs', 'RAL', 'CMD', '@GetFrom(SELECTION,coloris)', NULL);
INSERT INTO T_PRODUCTLINES (modele, coloris) VALUES ('P1', 'RAL7016, RAL9016');
INSERT INTO T_TRAD (id, Dispo) VALUES ('[NIV2]RAL7016', '2'), ('[NIV2]RAL9016', '2');
)";

StringParameters Row(const std::string& column, const std::string& value) {
    StringParameters row;
    row.Register(column, value);
    return row;
}

class MenuListsTest : public testing::Test {
protected:
    void SetUp() override {
        MenuTests::OpenMenuCatalogue(dir / "lists.db", kCatalogue);
        Engine::StorageRoots::SetShippedAssetsRoot((dir / "shipped").string());
        const auto png = Engine::ImageCodec::EncodePng(Engine::Picture(4, 2));
        const std::string bytes(png.bytes.begin(), png.bytes.end());
        TestSupport::WriteTextFile(dir / "shipped/Resources/coloris/RAL7016.png", bytes);
        TestSupport::WriteTextFile(dir / "shipped/Resources/UI/swatch.png", bytes);

        list = Engine::CreateObject("List");
        list->AddComponent<Engine::RectTransform>()->sizeDelta = Engine::Vector2(500, 300);
        auto* grid = list->AddComponent<Engine::GridLayoutGroup>();
        grid->cellSize = Engine::Vector2(100, 100);
        grid->spacing = Engine::Vector2(10, 20);
        manager = list->AddComponent<DatabaseResultsManager>();
        manager->buttonTemplate = MakeTemplate(list);
        manager->groupItemsForID = "coloris";
        manager->onPageChange.AddPersistentListener([this](const std::string& text) { pageText = text; });
        manager->onShowNextButton.AddPersistentListener([this](bool shown) { next = shown; });
        manager->onShowPreviousButton.AddPersistentListener([this](bool shown) { previous = shown; });
    }
    void TearDown() override { Engine::StorageRoots::SetShippedAssetsRoot(""); }

    // Entry > Button (toggle) > Text, Picture; inactive, like a template of the scene.
    DynamicButtonHandler* MakeTemplate(Engine::SceneObject* parent) {
        Engine::SceneObject* entry = Engine::CreateObject("Template", parent);
        entry->SetActive(false);
        entry->AddComponent<Engine::RectTransform>();
        auto* handler = entry->AddComponent<DynamicButtonHandler>();
        handler->parameterToDisplay = "coloris";
        Engine::SceneObject* button = Engine::CreateObject("Button", entry);
        button->AddComponent<Engine::RectTransform>();
        auto* toggle = button->AddComponent<Engine::Toggle>();
        toggle->onValueChanged.AddPersistentListener(handler, &DynamicButtonHandler::SendParameters);
        Engine::SceneObject* text = Engine::CreateObject("Text", button);
        handler->textfield = text->AddComponent<Engine::Text>();
        Engine::SceneObject* picture = Engine::CreateObject("Picture", button);
        handler->image = picture->AddComponent<Engine::Image>();
        handler->onSendParameters.AddPersistentListener([this](Rows& rows) { sentRows.push_back(rows); });
        return handler;
    }

    Rows Colours(int count) {
        Rows rows;
        for (int i = 0; i < count; ++i) rows.push_back(Row("coloris", "C" + std::to_string(i)));
        return rows;
    }

    MenuScene scene;
    TestSupport::TempDir dir;
    Engine::Log::Capture capture;
    Engine::SceneObject* list = nullptr;
    DatabaseResultsManager* manager = nullptr;
    std::string pageText;
    bool next = false, previous = false;
    std::vector<Rows> sentRows;
};

TEST_F(MenuListsTest, EntriesArePagedNineAtATime) {
    manager->UpdateResults(Colours(20));
    struct Page {
        std::string text;
        bool next, previous;
        std::size_t buttons;
    };
    const Page pages[] = {{"1 / 3", true, false, 9}, {"2 / 3", true, true, 9}, {"3 / 3", false, true, 2}};
    for (const Page& page : pages) {
        EXPECT_EQ(pageText, page.text);
        EXPECT_EQ(next, page.next) << page.text;
        EXPECT_EQ(previous, page.previous) << page.text;
        EXPECT_EQ(manager->activeButtons.size(), page.buttons) << page.text;
        manager->ShowNextBatch(true);
    }
    EXPECT_EQ(manager->activeStartIndex, 18) << "next on the last page does nothing";
    manager->ShowNextBatch(false);
    EXPECT_EQ(pageText, "2 / 3");
}

TEST_F(MenuListsTest, IdenticalResultsAreBlockedAndOthersPass) {
    manager->UpdateResults(Colours(3));
    manager->UpdateResults(Colours(3));
    EXPECT_EQ(capture.CountContaining(Level::Warning, "Blocked updateResults - reason: identical content"), 1);
    Rows changed = Colours(3);
    changed[1].Register("coloris", "other");
    manager->UpdateResults(changed);
    EXPECT_EQ(capture.CountContaining(Level::Warning, "Blocked updateResults"), 1);
    ASSERT_EQ(manager->results.size(), 3u);
    EXPECT_EQ(manager->results[1].front().GetByID("coloris"), "other");
}

TEST_F(MenuListsTest, ThePageSizeFollowsTheListAreaAndTheGrid) {
    manager->autoNumberOfElements = true;
    manager->UpdateResults(Colours(20));
    EXPECT_EQ(manager->numberOfDisplayedElements, 8);
    EXPECT_EQ(pageText, "1 / 3");
}

TEST_F(MenuListsTest, AButtonShowsTheTranslationAndLaysOutItsPicture) {
    manager->UpdateResults({Row("coloris", "RAL7016")});
    ASSERT_EQ(manager->activeButtons.size(), 1u);
    DynamicButtonHandler* button = manager->activeButtons.front().Get();
    EXPECT_EQ(button->GetObject()->name, "RAL7016");
    EXPECT_EQ(button->textfield->text, "Gris anthracite");
    auto* whole = button->GetObject()->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(whole->sizeDelta.y, 80.0f);
    auto* picture = button->image->GetObject()->GetComponent<Engine::RectTransform>();
    auto* text = button->textfield->GetObject()->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(picture->anchorMax.x, 0.3f);
    EXPECT_EQ(text->anchorMin.x, 0.35f);
    ASSERT_TRUE(button->image->sprite);
    EXPECT_FALSE(button->image->preserveAspect);
    // In English.
    Engine::CreateObject("Translations")->AddComponent<Quorvel::TranslationManager>();
    Quorvel::TranslationManager::SetLanguage("EN");
    button->UpdateButtonDisplay();
    EXPECT_EQ(button->textfield->text, "Anthracite grey");
}

TEST_F(MenuListsTest, AvailabilityDependsOnTheCodeAndTheBuild) {
    DynamicButtonHandler* button = manager->buttonTemplate.Get();
    std::string state;
    button->onAvailable.AddListener([&state] { state = "available"; });
    button->onAvailableSoon.AddListener([&state] { state = "soon"; });
    button->onUnavailable.AddListener([&state] { state = "unavailable"; });
    struct Case {
        std::string option;
        bool development;
        bool linkedFileMissing;
        std::string expected;
    };
    const Case cases[] = {
        {"RAL7016", false, false, "available"},   {"RAL3004", false, false, "soon"}, {"RAL3004", true, false, "available"},
        {"RAL9010", false, false, "unavailable"}, {"RAL9010", true, false, "soon"},
        // A linked file that is missing keeps an available entry "soon".
        {"RAL7016", false, true, "soon"},         {"RAL3004", true, true, "soon"},
        // An unreadable code counts as available.
        {"RAL5014", false, false, "available"},
    };
    for (const Case& c : cases) {
        Engine::Log::SetDevelopmentBuild(c.development);
        state.clear();
        button->buttonParameters = {Row("coloris", c.option)};
        button->isLinkedToResource = c.linkedFileMissing;
        button->linkedFileFound = false;
        button->UpdateVisibility();
        EXPECT_EQ(state, c.expected) << c.option << (c.development ? " development" : " release")
                                     << (c.linkedFileMissing ? " without its linked file" : "");
    }
    Engine::Log::SetDevelopmentBuild(false);
}

TEST_F(MenuListsTest, TheOnlyEntryIsPickedByItselfOnce) {
    manager->autoSelectIfOnlyOneEntry = true;
    manager->UpdateResults({Row("coloris", "RAL7016"), Row("coloris", "RAL7016")});
    ASSERT_EQ(sentRows.size(), 1u);
    EXPECT_EQ(sentRows.front().size(), 2u) << "the entry's rows are sent";
    manager->UpdateResults(Colours(2));
    EXPECT_EQ(sentRows.size(), 1u);
}

TEST_F(MenuListsTest, ActiveEntriesAreSwitchedOnWithoutSending) {
    auto* active = Engine::CreateObject("Active")->AddComponent<ActiveElements>();
    Quorvel::DynamicParameters::StringListParameters current;
    current.Register("coloris", "C1", true);
    active->SetActiveContentID("coloris");
    active->SetContent(current);
    manager->checkIfElementIsActive = true;
    manager->UpdateResults(Colours(3));
    std::vector<bool> states;
    for (const auto& button : manager->activeButtons) states.push_back(button->toggle->IsOn());
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(sentRows.empty());
}

TEST_F(MenuListsTest, ThePathLeadsBackALevel) {
    Engine::SceneObject* menuObject = Engine::CreateObject("Menu");
    auto* menu = menuObject->AddComponent<ConfigDatabaseResults>();
    menu->CancelCall("InitView");
    menu->onMenuCommandUpdate.AddPersistentListener([menu](const std::string& sql) {
        Quorvel::Database::Query query(sql);
        menu->SetUpdateFromDB(query.GetResults());
    });
    Quorvel::Database::Query lines("SELECT * FROM T_PRODUCTLINES");
    menu->SetDBResults(lines.GetResults());
    Rows level;
    menu->onMenuContentUpdate.AddPersistentListener([&level](Rows& rows) { level = rows; });

    Engine::SceneObject* crumbTemplate = Engine::CreateObject("Crumb");
    crumbTemplate->SetActive(false);
    crumbTemplate->AddComponent<Engine::Button>();
    Engine::CreateObject("Label", crumbTemplate)->AddComponent<Engine::Text>();
    auto* path = Engine::CreateObject("Path")->AddComponent<DisplayHierarchy>();
    path->levelController = menu;
    path->refGUI = crumbTemplate;
    menu->onHierarchyChange.AddPersistentListener([path](std::vector<std::string>& hierarchy) { path->SetHierarchy(hierarchy); });

    menu->InitView();
    menu->ResetLevel("Couleurs");
    menu->NextLevel({level.front()});
    ASSERT_EQ(path->displayedhierarchy.size(), 2u);
    EXPECT_EQ(path->displayedhierarchy[1]->name, "NIV 1");
    EXPECT_EQ(path->displayedhierarchy[1]->GetChild(0)->GetComponent<Engine::Text>()->text, "RAL");
    EXPECT_EQ(menu->maxLevel, 2);
    // The first button leads back to level 1 and forgets the end of the path.
    path->displayedhierarchy[0]->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(menu->displayedMenuLevel, 1);
    EXPECT_EQ(menu->maxLevel, 99);
    scene.Step();
    EXPECT_EQ(path->displayedhierarchy.size(), 1u);
    EXPECT_EQ(path->GetObject()->GetChildCount(), 1);
    EXPECT_EQ(level.size(), 1u);
    EXPECT_EQ(level.front().GetByID("NIV1"), "RAL");
}

TEST_F(MenuListsTest, ParameterTogglesKeepTheRowsStillOnThePage) {
    Engine::SceneObject* holder = Engine::CreateObject("Toggles");
    Engine::SceneObject* prototype = Engine::CreateObject("Template", holder);
    prototype->SetActive(false);
    Engine::SceneObject* toggleObject = Engine::CreateObject("Toggle", prototype);
    toggleObject->AddComponent<Engine::Toggle>();
    Engine::CreateObject("Label", toggleObject)->AddComponent<Engine::Text>();
    auto* toggles = holder->AddComponent<ParametersToUIHandler>();
    toggles->buttonTemplate = prototype;
    toggles->objectNameContentID = "coloris";
    toggles->displayContentFormat = "{0} ({1})";
    toggles->displayContentIDs = {"T@coloris", "coloris"};
    toggles->SetContent({Row("coloris", "RAL7016"), Row("coloris", "RAL9999")});
    ASSERT_EQ(toggles->activeButtons.size(), 2u);
    Engine::SceneObject* kept = toggles->activeButtons[0].Get();
    EXPECT_EQ(kept->GetChild(0)->GetChild(0)->GetComponent<Engine::Text>()->text, "Gris anthracite (RAL7016)");
    EXPECT_EQ(toggles->activeButtons[1]->GetChild(0)->GetChild(0)->GetComponent<Engine::Text>()->text, "RAL9999 (RAL9999)");
    toggles->SetContent({Row("coloris", "RAL7016"), Row("coloris", "RAL3004")});
    ASSERT_EQ(toggles->activeButtons.size(), 2u);
    EXPECT_EQ(toggles->activeButtons[0].Get(), kept);
    EXPECT_EQ(toggles->activeButtons[1]->name, "RAL3004");
}

}  // namespace
