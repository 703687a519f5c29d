// "NouveauProjet" (the name of the new project, "Créer" / "Annuler") and "ActionsProjet" (a
// project's "Ouvrir" / "Supprimer" / "Annuler"; deleting asks "SUPPRIMER" first).
#include <string>

#include "Look.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "project/ProjectManager.h"
#include "screens/DialogFrame.h"
#include "screens/Kit.h"
#include "screens/ProjectPopups.h"
#include "screens/Screens.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;
using Configurator::ProjectManager;
using Configurator::UserInterface;

namespace {

// Set by BuildProjectPopups and tested before use, since the functions below may run before the
// popups exist.
Ref<InputField> nameField;
Ref<Text> actionsTitle;
// The project the actions popup is open for. The buttons read it when pressed, so one popup and
// one set of listeners serve every project.
std::string actionsProject;

void Hide(const char* popup) {
    if (UserInterface::instance) UserInterface::instance->HidePopup(popup);
}

// Passes on the text as typed, even when empty: no check of the name is made here. The popup is
// already hidden when the manager gets it.
void CreateNamed() {
    if (!nameField || !ProjectManager::instance) return;
    const std::string name = nameField->GetText();
    Hide(ScreenNames::kNewProject);
    // Refusals come back through the manager's onError, which the screens show.
    ProjectManager::instance->CreateProject(name);
}

}  // namespace

void ShowNewProject() {
    if (!UserInterface::instance) return;
    UserInterface::instance->ShowPopup(ScreenNames::kNewProject);
    if (nameField) {
        // The same popup is used each time, so the name typed last is cleared before the field
        // takes the input.
        nameField->SetTextWithoutNotify("");
        nameField->ActivateInputField();
    }
}

void ShowProjectActions(const std::string& project) {
    if (!UserInterface::instance) return;
    // Stored before the popup appears, so its buttons cannot act on the project chosen before.
    actionsProject = project;
    if (actionsTitle) actionsTitle->text = project;
    UserInterface::instance->ShowPopup(ScreenNames::kProjectActions);
}

// Builds both popups and keeps the references the show functions rely on; until it has run, those
// have no field to clear and no title to set.
void BuildProjectPopups(SceneObject* popups) {
    const Vector2 buttonSize{Look::kButtonWidth, Look::kButtonHeight};
    // DialogFrame points this at the popup's content box. The second call replaces it, so
    // everything for the new-project popup must be added before that call.
    SceneObject* box = nullptr;

    DialogFrame(popups, ScreenNames::kNewProject, {1000, 460}, box);
    Kit::Caption(box, "Nouveau projet", 40, Look::kTitle, TextAnchor::UpperCenter, true, {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-80, 60});
    SceneObject* field = CreateObject("Nom du projet", box);
    Kit::Place(field, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {820, 96});
    // Left catching taps, as Backdrop does by default, so that a tap on the field does not go to
    // what lies behind it.
    auto* fieldImage = Kit::Backdrop(field, Look::kCard);
    fieldImage->sprite = Kit::RoundedSprite(820, 96, 12.0f);
    auto* input = field->AddComponent<InputField>();
    input->targetGraphic = Ref<Graphic>(fieldImage);
    input->characterLimit = 60;
    // Stretched over the field and 48 units narrower: 820 - 48 = 772, a margin of 24 on each side.
    // The placeholder takes the same rectangle and size, so the hint stands where the typed text
    // will.
    input->textComponent = Kit::Caption(field, "", 34, Look::kTitle, TextAnchor::MiddleLeft, false, {0, 0}, {1, 1}, {0.5f, 0.5f},
                                        {0, 0}, {-48, 0});
    Text* placeholder = Kit::Caption(field, "Nom du client ou du chantier", 34, Look::kMuted, TextAnchor::MiddleLeft, false, {0, 0},
                                     {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, 0});
    input->placeholder = Ref<Graphic>(placeholder);
    nameField = input;
    Button* cancel = Kit::AddButton(box, "Annuler", {0.5f, 0}, {-200, 90}, buttonSize, Look::kSecondaryButton);
    Button* create = Kit::AddButton(box, "Créer", {0.5f, 0}, {200, 90}, buttonSize, Look::kButton);

    DialogFrame(popups, ScreenNames::kProjectActions, {1200, 420}, box);
    actionsTitle = Kit::Caption(box, "", 40, Look::kTitle, TextAnchor::UpperCenter, true, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40},
                                {-80, 60});
    Kit::Caption(box, "Que voulez-vous faire de ce projet ?", 30, Look::kMuted, TextAnchor::UpperCenter, false, {0, 1}, {1, 1},
                 {0.5f, 1}, {0, -112}, {-80, 50});
    // The three offsets are from the middle of the box's bottom edge: in a width of 1200, -370, 0
    // and 370 fall at 230, 600 and 970.
    Button* close = Kit::AddButton(box, "Annuler", {0.5f, 0}, {-370, 90}, buttonSize, Look::kSecondaryButton);
    Button* remove = Kit::AddButton(box, "Supprimer", {0.5f, 0}, {0, 90}, buttonSize, Look::kDanger);
    Button* open = Kit::AddButton(box, "Ouvrir", {0.5f, 0}, {370, 90}, buttonSize, Look::kButton);

    Kit::SameCaptionSize({close, remove, open});

    // Wiring.
    cancel->onClick.AddPersistentListener([] { Hide(ScreenNames::kNewProject); });
    create->onClick.AddPersistentListener(CreateNamed);
    close->onClick.AddPersistentListener([] { Hide(ScreenNames::kProjectActions); });
    open->onClick.AddPersistentListener([] {
        Hide(ScreenNames::kProjectActions);
        if (ProjectManager::instance) ProjectManager::instance->LoadProject(actionsProject);
    });
    // The popup is hidden before the manager is called, so the confirmation does not open on top
    // of it. Answering no therefore does not lead back to this popup.
    remove->onClick.AddPersistentListener([] {
        Hide(ScreenNames::kProjectActions);
        // The manager asks "SUPPRIMER" through the confirmation dialog the screens gave it.
        if (ProjectManager::instance) ProjectManager::instance->DeleteProject(actionsProject);
    });
}

}  // namespace App
