#include "ui/ConfirmDialog.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UserInterface.h"

namespace Configurator {

ConfirmDialog* ConfirmDialog::instance = nullptr;
std::string ConfirmDialog::windowTitle;
std::function<void()> ConfirmDialog::onCancelAction;
std::function<void()> ConfirmDialog::onConfirmAction;

namespace {

const bool kStaticsRegistered = Engine::StaticState::Register([] {
    ConfirmDialog::instance = nullptr;
    ConfirmDialog::windowTitle.clear();
    ConfirmDialog::onCancelAction = nullptr;
    ConfirmDialog::onConfirmAction = nullptr;
});

// The button runs the action (a copy: the action may open the dialog again with new ones), then
// closes the dialog.
void Rewire(Engine::Button* button, const std::function<void()>& action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action] {
        ConfirmDialog::Close();
        if (action) action();
    });
}

}  // namespace

void ConfirmDialog::Show(const std::string& title, std::function<void()> onCancel, std::function<void()> onConfirm) {
    (void)kStaticsRegistered;
    windowTitle = title;
    onCancelAction = std::move(onCancel);
    onConfirmAction = std::move(onConfirm);
    if (instance) {
        // Shown again with new actions: the buttons must take them even when it is already shown.
        if (instance->GetObject()->activeSelf()) instance->OnEnable();
        else instance->GetObject()->SetActive(true);
    } else if (UserInterface::instance) {
        UserInterface::instance->ShowPopup(kPanelName);
    } else {
        Engine::Log::Error("ConfirmDialog - no dialog and no screen manager to show \"" + title + "\"");
    }
}

void ConfirmDialog::Close() {
    if (instance) instance->GetObject()->SetActive(false);
    else if (UserInterface::instance) UserInterface::instance->HidePopup(kPanelName);
}

bool ConfirmDialog::IsShown() { return instance && instance->GetObject()->activeInHierarchy(); }

void ConfirmDialog::OnEnable() {
    if (!instance) instance = this;
    if (titleField) titleField->text = windowTitle;
    Rewire(cancelButton.Get(), onCancelAction);
    Rewire(confirmButton.Get(), onConfirmAction);
}

void ConfirmDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace Configurator
