#include "ui/MessageDialog.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UserInterface.h"

namespace Configurator {

MessageDialog* MessageDialog::instance = nullptr;
std::string MessageDialog::windowTitle;
std::string MessageDialog::windowMessage;
std::function<void()> MessageDialog::onCloseAction;

namespace {

const bool kStaticsRegistered = Engine::StaticState::Register([] {
    MessageDialog::instance = nullptr;
    MessageDialog::windowTitle.clear();
    MessageDialog::windowMessage.clear();
    MessageDialog::onCloseAction = nullptr;
});

}  // namespace

void MessageDialog::Show(const std::string& title, const std::string& message, std::function<void()> onClose) {
    (void)kStaticsRegistered;
    windowTitle = title;
    windowMessage = message;
    onCloseAction = std::move(onClose);
    Engine::Log::Info("MessageDialog - " + title + ": " + message);
    if (instance) {
        if (instance->GetObject()->activeSelf()) instance->OnEnable();
        else instance->GetObject()->SetActive(true);
    } else if (UserInterface::instance) {
        UserInterface::instance->ShowPopup(kPanelName);
    } else {
        Engine::Log::Error("MessageDialog - no dialog and no screen manager to show \"" + title + "\": " + message);
    }
}

void MessageDialog::Close() {
    if (instance) instance->GetObject()->SetActive(false);
    else if (UserInterface::instance) UserInterface::instance->HidePopup(kPanelName);
}

void MessageDialog::ShowErrorMessage(const std::string& msg) { Show(kErrorTitle, msg, nullptr); }

bool MessageDialog::IsShown() { return instance && instance->GetObject()->activeInHierarchy(); }

void MessageDialog::OnEnable() {
    if (!instance) instance = this;
    if (titleField) titleField->text = windowTitle;
    if (messageField) messageField->text = windowMessage;
    if (closeButton) {
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener([action = onCloseAction] {
            MessageDialog::Close();
            if (action) action();
        });
    }
}

void MessageDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace Configurator
