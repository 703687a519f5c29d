// Back (Escape, a tablet's back key, the script's "back") and quitting.
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "screens/BackAnswer.h"
#include "screens/Screens.h"
#include "ui/ConfirmDialog.h"
#include "ui/MessageDialog.h"
#include "ui/UserInterface.h"

namespace App {

namespace {

constexpr const char* kQuitQuestion = "Quitter l'application ?";

}  // namespace

void GoBack(const ScreensWiring& wiring) {
    using namespace Configurator;
    // A dialog is answered "no" first: back never confirms anything.
    if (ConfirmDialog::IsShown()) {
        if (ConfirmDialog::instance->cancelButton) ConfirmDialog::instance->cancelButton->Press();
        else ConfirmDialog::Close();
        return;
    }
    if (MessageDialog::IsShown()) {
        if (MessageDialog::instance->closeButton) MessageDialog::instance->closeButton->Press();
        else MessageDialog::Close();
        return;
    }
    // Questions of their own (only the shown ones are found) take back as their "no".
    for (BackAnswer* question : Engine::FindObjectsOfType<BackAnswer>())
        if (Engine::Button* answer = question->answer.Get()) {
            answer->Press();
            return;
        }
    UserInterface* screens = UserInterface::instance;
    if (!screens) return;
    if (const auto shown = screens->ShownPopups(); !shown.empty()) {
        screens->HidePopup(shown.back());
        return;
    }
    if (screens->BackOneLevel()) return;
    AskToQuit(wiring);
}

void AskToQuit(const ScreensWiring& wiring) {
    using Configurator::ConfirmDialog;
    if (ConfirmDialog::IsShown() && ConfirmDialog::windowTitle == kQuitQuestion) {
        Engine::Log::Info("Quit asked twice: quitting");
        if (wiring.quit) wiring.quit();
        return;
    }
    ConfirmDialog::Show(kQuitQuestion, nullptr, wiring.quit);
}

}  // namespace App
