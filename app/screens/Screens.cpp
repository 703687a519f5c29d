#include "screens/Screens.h"

#include <memory>
#include <string>

#include "Look.h"
#include "catalogue/LinkedUIManager.h"
#include "platform/core/Log.h"
#include "project/ElementManager.h"
#include "project/ProjectManager.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageDialog.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRaycaster.h"
#include "screens/Kit.h"
#include "screens/ScreenLanguage.h"
#include "ui/UIelement.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;

namespace {

void WireProjects(const std::shared_ptr<bool>& started);

// Escape acts as back, as the back key of a tablet does.
class BackKey : public ComponentOf<BackKey> {
public:
    ScreensWiring wiring;
    // Set at the first frame: a project reopened at start leaves the app on Accueil.
    std::shared_ptr<bool> started;

protected:
    void Start() override {
        // The project components register themselves as they start, before this one.
        WireProjects(started);
        if (started) *started = true;
    }

    void Update() override {
        if (Input::GetKeyDown(Key::Escape)) GoBack(wiring);
    }
};

// What a salesperson reads for a refusal of the project folders (the details are in the log).
std::string ProjectErrorSentence(const std::string& error) {
    if (error.find("Invalid project name") != std::string::npos)
        return "Ce nom de projet n'est pas accepté. Choisissez un nom sans barre oblique et qui ne commence pas par un point.";
    if (error.find("already") != std::string::npos || error.find("exist") != std::string::npos)
        return "Un projet porte déjà ce nom ou ce projet n'existe plus.";
    if (error.find("delete") != std::string::npos) return "Le projet n'a pas pu être supprimé.";
    return "L'opération sur le projet n'a pas abouti.";
}

void WireProjects(const std::shared_ptr<bool>& started) {
    using namespace Configurator;
    auto confirm = [](const std::string& title, std::function<void()> yes, std::function<void()> no) {
        ConfirmDialog::Show(title, std::move(no), std::move(yes));
    };
    auto showWorkspace = [started](const std::string&) {
        if (*started && UserInterface::instance) UserInterface::instance->ChangeScreen(ScreenNames::kWorkspace);
    };
    if (ProjectManager* projects = ProjectManager::instance) {
        projects->confirmationDialog = confirm;
        projects->onLoad.AddPersistentListener(showWorkspace);
        projects->onCreated.AddPersistentListener(showWorkspace);
        projects->onError.AddPersistentListener([](const std::string& error) {
            Log::Error("Projects - " + error);
            MessageDialog::ShowErrorMessage(ProjectErrorSentence(error));
        });
        projects->onDeleted.AddPersistentListener([](const std::string&) {
            if (ProjectManager::instance) ProjectManager::instance->UpdateAvailableProjects();
        });
    }
    if (ElementManager* elements = ElementManager::instance) elements->confirmationDialog = confirm;
}

// Each main screen tells the screen manager its level, so that back goes one level up.
void SetLevel(SceneObject* screen, int level) { screen->AddComponent<Configurator::UIelement>()->hierarchyLevel = level; }

}  // namespace

Screens Screens::Build(const ScreensWiring& wiring) {
    Screens screens;
    screens.root = CreateObject(Configurator::UserInterface::kRootName);
    screens.root->AddComponent<Canvas>();
    auto* scaler = screens.root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Look::kReferenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    screens.root->AddComponent<UIRaycaster>();
    // Colours of the catalogue's interface styles, applied to every screen once it is read.
    screens.root->AddComponent<LinkedUIManager>();
    if (!EventSystem::current.Get()) CreateObject("EventSystem")->AddComponent<EventSystem>();

    // Later siblings draw on top: screens, then the progress indicator, then the dialogs.
    screens.main = Kit::Fill(Configurator::UserInterface::kMainGroup, screens.root);
    screens.overlays = Kit::Fill(Configurator::UserInterface::kOverlayPrefix, screens.root);
    screens.popups = Kit::Fill(Configurator::UserInterface::kPopupPrefix, screens.root);

    // Level 0 stays empty, so that back from the first level above Accueil still finds it.
    screens.home = BuildHomeScreen(screens.main, wiring);
    SetLevel(screens.home, 1);
    screens.workspace = BuildWorkspaceScreen(screens.main, wiring, screens.captureButton);
    SetLevel(screens.workspace, 2);
    screens.catalogue = BuildCatalogueScreen(screens.main, wiring);
    SetLevel(screens.catalogue, 3);
    screens.configurator = BuildConfiguratorScreen(screens.main, wiring, screens.menuSlot);
    SetLevel(screens.configurator, 4);
    screens.augmentedReality = BuildAugmentedRealityScreen(screens.main);
    SetLevel(screens.augmentedReality, 2);
    BuildProgressOverlay(screens.overlays, wiring);
    BuildDialogs(screens.popups);
    BuildProjectPopups(screens.popups);
    for (int i = 0; i < screens.popups->GetChildCount(); ++i) screens.popups->GetChild(i)->SetActive(false);
    screens.root->AddComponent<ScreenLanguage>();

    SceneObject* managerObject = CreateObject("Screens");
    // Wiring.
    auto started = std::make_shared<bool>(false);
    auto* back = managerObject->AddComponent<BackKey>();
    back->wiring = wiring;
    back->started = started;
    // The manager collects the panels and shows the first screen as it wakes.
    managerObject->SetActive(false);
    screens.manager = managerObject->AddComponent<Configurator::UserInterface>();
    screens.manager->defaultMainScreen = ScreenNames::kHome;
    managerObject->SetActive(true);
    return screens;
}

}  // namespace App
