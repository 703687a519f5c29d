/*
 * Manages which panels of the interface are visible. Awake sorts the panels below the root into
 * main screens, popups, overlays and 3D groups by their parent's name, then shows the default
 * screen. ChangeScreen is the central path: going back, resetting and the loading screen all run
 * through it, and it keeps the active and previous names. The level hierarchy is filled separately
 * by RegisterHierarchy and read by BackOneLevel.
 */
#include "ui/UserInterface.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scenes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/ui/RectTransform.h"

namespace Configurator {

using Engine::Ref;
using Engine::SceneObject;

UserInterface* UserInterface::instance = nullptr;
// These names are static and OnDestroy leaves them alone, so a later manager starts with the
// earlier one's active screen, which becomes previousUI when its default screen is shown.
std::string UserInterface::activeUI;
std::string UserInterface::previousUI;
std::string UserInterface::uiAfterLoad;

namespace {

const bool kStaticsRegistered = Engine::StaticState::Register([] {
    UserInterface::instance = nullptr;
    UserInterface::activeUI.clear();
    UserInterface::previousUI.clear();
    UserInterface::uiAfterLoad.clear();
});

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Walks the whole tree below object. The direct parent's name decides the group, and only children
// with a RectTransform are listed, but the walk also descends through those without one, so groups
// may lie at any depth.
void Collect(SceneObject* object, UserInterface& manager) {
    for (int i = 0; i < object->GetChildCount(); ++i) {
        SceneObject* child = object->GetChild(i);
        if (child->GetComponent<Engine::RectTransform>()) {
            const std::string& parent = object->name;
            if (parent == UserInterface::kMainGroup) manager.uiMain.emplace_back(child);
            else if (StartsWith(parent, UserInterface::kPopupPrefix)) manager.uiPopup.emplace_back(child);
            else if (StartsWith(parent, UserInterface::kOverlayPrefix)) manager.uiOverlay.emplace_back(child);
            else if (StartsWith(parent, UserInterface::k3DPrefix)) manager.ui3D.emplace_back(child);
        }
        Collect(child, manager);
    }
}

}  // namespace

void UserInterface::Awake() {
    (void)kStaticsRegistered;
    instance = this;
    // The panels must be collected first, because ResetGUI looks for the default screen in uiMain.
    CollectPanels();
    ResetGUI();
}

void UserInterface::OnDestroy() {
    // Another manager may have taken over instance since; its entry must stay.
    if (instance == this) instance = nullptr;
}

void UserInterface::CollectPanels() {
    // Clearing first keeps a repeated call from listing panels twice, and leaves the lists empty
    // when there is no root.
    uiMain.clear();
    uiPopup.clear();
    uiOverlay.clear();
    ui3D.clear();
    ui = Engine::FindObject(kRootName);
    if (!ui) {
        Engine::Log::Warning("UI - no interface root named \"UI\"");
        return;
    }
    Collect(ui.Get(), *this);
}

void UserInterface::ChangeScreen(const std::string& newScreenNameGiven) {
    // A copy: the name may be previousUI itself (GoToPreviousScreen), which changes below.
    const std::string newScreenName = newScreenNameGiven;
    bool found = false;
    for (const auto& screen : uiMain)
        if (screen && screen->name == newScreenName) found = true;
    for (const auto& screen : uiMain)
        if (screen) screen->SetActive(false);
    for (const auto& popup : uiPopup)
        if (popup) popup->SetActive(false);
    // With an unknown name the screens and popups are already hidden, but the active and previous
    // names stay as they were and no event is raised. Overlays and 3D panels are not touched
    // either way.
    if (!found) return;
    for (const auto& screen : uiMain)
        if (screen && screen->name == newScreenName) screen->SetActive(true);
    Engine::Log::Info("UI - ChangeScreen to " + newScreenName);
    // The old name has to be saved before activeUI is overwritten. Going from A to B leaves B
    // active and A previous, so GoToPreviousScreen called twice returns to B.
    previousUI = activeUI;
    activeUI = newScreenName;
    debugPreviousUI = previousUI;
    debugActiveUI = activeUI;
    onScreenChanged.Invoke(newScreenName);
}

void UserInterface::GoToPreviousScreen() { ChangeScreen(previousUI); }

void UserInterface::ClearGuiScreen() {
    for (const auto& screen : uiMain)
        if (screen) screen->SetActive(false);
}

void UserInterface::ResetGUI() {
    ClearGuiScreen();
    ChangeScreen(defaultMainScreen);
}

SceneObject* UserInterface::GetGuiScreenByName(const std::string& pGuiName) const {
    // Main screens win over popups, and popups over overlays, when names repeat; 3D panels are not
    // searched.
    for (const auto* group : {&uiMain, &uiPopup, &uiOverlay})
        for (const auto& panel : *group)
            if (panel && panel->name == pGuiName) return panel.Get();
    return nullptr;
}

void UserInterface::RegisterHierarchy(int level, const std::string& id) {
    if (level < 0) {
        Engine::Log::Warning("UI - RegisterHierarchy with a negative level for " + id);
        return;
    }
    // Cuts off this level and all deeper ones, or pads with empty names when levels are skipped.
    // Home, List, Detail with "Search" at level 1 becomes Home, Search; Home alone with an id at
    // level 3 gets two empty entries in between.
    levelHierarchy.resize(static_cast<std::size_t>(level));
    levelHierarchy.push_back(id);
}

bool UserInterface::BackOneLevel() {
    if (levelHierarchy.size() <= 2) return false;
    // The decrement in the test makes the search start at the entry before the last, and padded
    // gaps are passed over: Home, "", Detail leads to Home. The list is not shortened here; that
    // happens when a screen registers its level again.
    for (std::size_t i = levelHierarchy.size() - 1; i-- > 0;) {
        if (levelHierarchy[i].empty()) continue;
        ChangeScreen(levelHierarchy[i]);
        return true;
    }
    return false;
}

// Switches every panel of that name and leaves the rest of the group alone, so several popups can
// be open at once. An unknown name is logged but changes nothing.
void UserInterface::ShowGroup(const std::vector<Ref<SceneObject>>& group, const std::string& name, bool show) {
    Engine::Log::Info((show ? "activating " : "deactivating ") + name);
    for (const auto& panel : group)
        if (panel && panel->name == name) panel->SetActive(show);
}

void UserInterface::ShowPopup(const std::string& pGuiName) { ShowGroup(uiPopup, pGuiName, true); }
void UserInterface::HidePopup(const std::string& pGuiName) { ShowGroup(uiPopup, pGuiName, false); }
void UserInterface::EnableOverlay(const std::string& pGuiName) { ShowGroup(uiOverlay, pGuiName, true); }
void UserInterface::DisableOverlay(const std::string& pGuiName) { ShowGroup(uiOverlay, pGuiName, false); }
void UserInterface::Enable3D(const std::string& p3dUIName) { ShowGroup(ui3D, p3dUIName, true); }
void UserInterface::Disable3D(const std::string& p3dUIName) { ShowGroup(ui3D, p3dUIName, false); }

void UserInterface::SetAfterLoadUI(const std::string& pNextUI) { uiAfterLoad = pNextUI; }

void UserInterface::LoadEnvironment(const std::string& pScene) {
    // Must be set before the screen change below, since the loading screen takes the scene from
    // here.
    sceneToLoad = pScene;
    onLoadScene.Invoke(pScene);
    bool hasLoadingScreen = false;
    for (const auto& screen : uiMain)
        if (screen && screen->name == kLoadingScreen) hasLoadingScreen = true;
    if (hasLoadingScreen) {
        // The loading screen loads sceneToLoad once it is shown.
        ChangeScreen(kLoadingScreen);
        return;
    }
    // Without a loading screen, changing to it would only hide every screen: load at once.
    Engine::Scenes::Load(pScene);
}

// Loads directly, without passing through the loading screen.
void UserInterface::ResetEnvironment() {
    sceneToLoad = kEmptyScene;
    onLoadScene.Invoke(kEmptyScene);
    Engine::Scenes::Load(kEmptyScene);
}

std::vector<std::string> UserInterface::ShownPopups() const {
    std::vector<std::string> shown;
    for (const auto& popup : uiPopup)
        if (popup && popup->activeSelf()) shown.push_back(popup->name);
    return shown;
}

}  // namespace Configurator
