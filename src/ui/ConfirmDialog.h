#pragma once
// The modal question with a cancel and a confirm button, opened from anywhere through the static
// Show. The component sits on the pop-up named "ConfirmDialog"; it registers itself the first time
// it becomes active, and each time it does, it shows the stored title and gives both buttons the
// stored actions (each action, when given, runs before the dialog closes).
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Configurator {

class ConfirmDialog : public Engine::ComponentOf<ConfirmDialog> {
public:
    static constexpr const char* kPanelName = "ConfirmDialog";

    static ConfirmDialog* instance;
    static std::string windowTitle;
    static std::function<void()> onCancelAction;
    static std::function<void()> onConfirmAction;

    Engine::Ref<Engine::Text> titleField;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::Button> confirmButton;

    static void Show(const std::string& title, std::function<void()> onCancel, std::function<void()> onConfirm);
    static void Close();
    // True while the dialog is shown.
    static bool IsShown();

protected:
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Configurator
