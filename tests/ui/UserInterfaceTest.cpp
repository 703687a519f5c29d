// The screen manager: panels sorted into groups by their parent's name (inactive ones too),
// switching main screens (pop-ups close, unknown names leave the names as they were), the level
// hierarchy for back, and the lookup order of panels by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/ui/RectTransform.h"
#include "ui/LinkScene.h"
#include "ui/UserInterface.h"

namespace {

using Configurator::UserInterface;
using Engine::SceneObject;

SceneObject* Panel(const std::string& name, SceneObject* parent) {
    SceneObject* object = Engine::CreateObject(name, parent);
    object->AddComponent<Engine::RectTransform>();
    return object;
}

class ScreenManager : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        root = Panel("UI", nullptr);
        SceneObject* main = Panel("UImain", root);
        home = Panel("Accueil", main);
        work = Panel("Projet", main);
        Panel("Inner", home);  // a rectangle inside a screen is no screen
        SceneObject* popups = Panel("UIpopupDialogs", root);
        dialog = Panel("ConfirmDialog", popups);
        dialog->SetActive(false);
        SceneObject* overlays = Panel("UIoverlay", root);
        progress = Panel("Progress", overlays);
        Panel("Projet", overlays);  // an overlay may share a screen's name
        manager = Engine::CreateObject("Screens")->AddComponent<UserInterface>();
    }
    void TearDown() override { Engine::StaticState::ResetAll(); }

    Engine::Runtime runtime;
    SceneObject* root = nullptr;
    SceneObject* home = nullptr;
    SceneObject* work = nullptr;
    SceneObject* dialog = nullptr;
    SceneObject* progress = nullptr;
    UserInterface* manager = nullptr;
};

TEST_F(ScreenManager, SortsPanelsByTheirParentsNameIncludingInactiveOnes) {
    EXPECT_EQ(UserInterface::instance, manager);
    ASSERT_EQ(manager->uiMain.size(), 2u);
    EXPECT_EQ(manager->uiMain[0]->name, "Accueil");
    ASSERT_EQ(manager->uiPopup.size(), 1u);
    EXPECT_EQ(manager->uiPopup[0].Get(), dialog);
    EXPECT_EQ(manager->uiOverlay.size(), 2u);
    EXPECT_TRUE(manager->ui3D.empty());
    // Without a default screen every main screen is hidden at start.
    EXPECT_FALSE(home->activeSelf());
    EXPECT_FALSE(work->activeSelf());
}

TEST_F(ScreenManager, ChangeScreenShowsOneScreenClosesPopupsAndRemembersThePreviousOne) {
    manager->ChangeScreen("Accueil");
    manager->ShowPopup("ConfirmDialog");
    ASSERT_TRUE(dialog->activeSelf());
    std::vector<std::string> changes;
    manager->onScreenChanged.AddListener([&changes](const std::string& name) { changes.push_back(name); });

    manager->ChangeScreen("Projet");
    EXPECT_FALSE(home->activeSelf());
    EXPECT_TRUE(work->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(UserInterface::activeUI, "Projet");
    EXPECT_EQ(UserInterface::previousUI, "Accueil");
    EXPECT_EQ(manager->debugActiveUI, "Projet");
    EXPECT_EQ(manager->debugPreviousUI, "Accueil");

    manager->GoToPreviousScreen();
    EXPECT_TRUE(home->activeSelf());
    EXPECT_EQ(UserInterface::previousUI, "Projet");

    // An unknown name hides every screen and keeps both names.
    manager->ChangeScreen("Nowhere");
    EXPECT_FALSE(home->activeSelf());
    EXPECT_FALSE(work->activeSelf());
    EXPECT_EQ(UserInterface::activeUI, "Accueil");
    EXPECT_EQ(changes, (std::vector<std::string>{"Projet", "Accueil"}));
}

TEST_F(ScreenManager, LookupTakesMainScreensBeforePopupsAndOverlays) {
    EXPECT_EQ(manager->GetGuiScreenByName("Projet"), work);
    EXPECT_EQ(manager->GetGuiScreenByName("Progress"), progress);
    EXPECT_EQ(manager->GetGuiScreenByName("ConfirmDialog"), dialog);
    EXPECT_EQ(manager->GetGuiScreenByName("Inner"), nullptr);
}

TEST_F(ScreenManager, OverlaysShowAndHideByName) {
    manager->DisableOverlay("Progress");
    EXPECT_FALSE(progress->activeSelf());
    manager->EnableOverlay("Progress");
    EXPECT_TRUE(progress->activeSelf());
    EXPECT_TRUE(work->activeSelf() == false);  // an overlay of a screen's name is not the screen
}

TEST_F(ScreenManager, HierarchyIsCutOrPaddedAndBackGoesToTheNearestLowerLevel) {
    struct Case {
        std::vector<std::pair<int, std::string>> registered;
        std::vector<std::string> hierarchy;
        bool goesBack;
        std::string screenAfterBack;
    };
    const std::vector<Case> cases = {
        // Two entries: nothing to go back to.
        {{{0, "Accueil"}, {1, "Projet"}}, {"Accueil", "Projet"}, false, ""},
        // Padded with an empty level, which back skips.
        {{{1, "Accueil"}, {3, "Projet"}}, {"", "Accueil", "", "Projet"}, true, "Accueil"},
        // Registering a lower level cuts the higher ones.
        {{{1, "Accueil"}, {2, "Projet"}, {3, "Catalogue"}, {2, "Projet"}}, {"", "Accueil", "Projet"}, true, "Accueil"},
        {{{0, "Accueil"}, {1, "Projet"}, {2, "Catalogue"}}, {"Accueil", "Projet", "Catalogue"}, true, "Projet"},
        // Only empty entries below the last: nowhere to go.
        {{{2, "Projet"}}, {"", "", "Projet"}, false, ""},
    };
    for (const Case& c : cases) {
        manager->levelHierarchy.clear();
        manager->ChangeScreen("Catalogue");  // unknown here: every screen hidden
        for (const auto& [level, id] : c.registered) manager->RegisterHierarchy(level, id);
        EXPECT_EQ(manager->levelHierarchy, c.hierarchy);
        UserInterface::activeUI.clear();
        EXPECT_EQ(manager->BackOneLevel(), c.goesBack);
        EXPECT_EQ(UserInterface::activeUI, c.screenAfterBack);
    }
}

TEST_F(ScreenManager, DefaultScreenIsShownByResetAndLoadingGoesThroughTheLoadingScreen) {
    SceneObject* loading = Panel(UserInterface::kLoadingScreen, root->Find("UImain"));
    manager->CollectPanels();
    manager->defaultMainScreen = "Accueil";
    manager->ResetGUI();
    EXPECT_TRUE(home->activeSelf());

    std::string asked;
    manager->onLoadScene.AddListener([&asked](const std::string& scene) { asked = scene; });
    manager->LoadEnvironment("ArScene");
    EXPECT_EQ(asked, "ArScene");
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(UserInterface::activeUI, UserInterface::kLoadingScreen);
    manager->ResetEnvironment();
    EXPECT_EQ(asked, UserInterface::kEmptyScene);
}

TEST_F(ScreenManager, WithoutALoadingScreenTheSceneLoadsAtOnceAndResetReplacesItByTheEmptyScene) {
    Engine::Scenes::Register("Garden", [] { Engine::CreateObject("Lawn"); });
    Engine::Scenes::Register(UserInterface::kEmptyScene, [] {});
    manager->ChangeScreen("Accueil");

    manager->LoadEnvironment("Garden");
    EXPECT_TRUE(home->activeSelf()) << "no screen to change to: the shown one stays";
    EXPECT_EQ(UserInterface::activeUI, "Accueil");
    EXPECT_EQ(Engine::Scenes::Loaded(), std::vector<std::string>{"Garden"});
    ASSERT_NE(Engine::FindObject("Lawn"), nullptr);

    manager->ResetEnvironment();
    runtime.Step(0.1f);
    EXPECT_EQ(Engine::FindObject("Lawn"), nullptr);
    EXPECT_EQ(Engine::Scenes::Loaded(), std::vector<std::string>{UserInterface::kEmptyScene});
    EXPECT_NE(Engine::FindObject("Screens"), nullptr) << "the screen manager is kept across scene loads";
}

// A panel that carries its scene: shown, the scene is open beside the others; hidden, it goes.
// A scene someone else opened stays when the panel hides, and an unlinked panel loads nothing.
TEST_F(ScreenManager, LinkedScenesFollowTheirPanel) {
    Engine::Scenes::Register("Garden", [] { Engine::CreateObject("Lawn"); });
    Engine::Scenes::Register("Street", [] { Engine::CreateObject("Pavement"); });
    struct Case {
        const char* what;
        std::string name;
        int index;
        bool linked;
        bool openedBefore;
        std::vector<std::string> loadedWhileShown;
        std::vector<std::string> loadedAfterHiding;
    };
    const std::vector<Case> cases = {
        {"by name", "Street", 0, true, false, {"Street"}, {}},
        {"by number when the name is empty", "", 0, true, false, {"Garden"}, {}},
        {"unknown number", "", 5, true, false, {}, {}},
        {"unlinked", "Street", 0, false, false, {}, {}},
        {"opened by someone else", "Street", 0, true, true, {"Street"}, {"Street"}},
    };
    for (const Case& c : cases) {
        SceneObject* panel = Panel("AR", nullptr);
        panel->SetActive(false);
        auto* link = panel->AddComponent<Configurator::LinkScene>();
        link->linkedScene = c.name;
        link->linkedSceneIndex = c.index;
        if (!c.linked) link->Unlink();
        if (c.openedBefore) Engine::Scenes::LoadAdditive(c.name);

        panel->SetActive(true);
        EXPECT_EQ(Engine::Scenes::Loaded(), c.loadedWhileShown) << c.what;
        panel->SetActive(false);
        EXPECT_EQ(Engine::Scenes::Loaded(), c.loadedAfterHiding) << c.what;

        for (const std::string& open : Engine::Scenes::Loaded()) Engine::Scenes::Unload(open);
        Engine::DestroyImmediate(panel);
        runtime.Step(0.1f);
    }
}

}  // namespace
