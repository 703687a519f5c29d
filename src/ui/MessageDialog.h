#pragma once
// The modal message with one close button, opened from anywhere through the static Show; errors
// go through ShowErrorMessage with the title "Erreur". The component sits on the pop-up named
// "MessageDialog" and works as ConfirmDialog does.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Configurator {

class MessageDialog : public Engine::ComponentOf<MessageDialog> {
public:
    static constexpr const char* kPanelName = "MessageDialog";
    static constexpr const char* kErrorTitle = "Erreur";

    static MessageDialog* instance;
    static std::string windowTitle;
    static std::string windowMessage;
    static std::function<void()> onCloseAction;

    Engine::Ref<Engine::Text> titleField;
    Engine::Ref<Engine::Text> messageField;
    Engine::Ref<Engine::Button> closeButton;

    static void Show(const std::string& title, const std::string& message, std::function<void()> onClose);
    static void Close();
    static void ShowErrorMessage(const std::string& msg);
    static bool IsShown();

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Configurator
