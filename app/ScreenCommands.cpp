#include "ScreenCommands.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;
using Kind = ScriptCommand::Kind;

namespace {

// The pressable controls on screen whose caption is exactly that text.
std::vector<Selectable*> ControlsShowing(const std::string& caption) {
    std::vector<Selectable*> found;
    for (Text* text : FindObjectsOfType<Text>()) {
        if (text->text != caption || !text->isActiveAndEnabled()) continue;
        Selectable* control = text->GetObject()->GetComponentInParent<Selectable>();
        if (!control || !control->isActiveAndEnabled() || !control->GetInteractable()) continue;
        if (std::find(found.begin(), found.end(), control) == found.end()) found.push_back(control);
    }
    return found;
}

}  // namespace

std::string DescribeScreen() {
    std::string text = "Screen: " + Configurator::UserInterface::activeUI;
    if (auto* screens = Configurator::UserInterface::instance)
        for (const std::string& popup : screens->ShownPopups()) text += " + " + popup;
    return text;
}

std::string RunScreenCommand(const ScriptCommand& command, ScriptedInput* input) {
    switch (command.kind) {
        case Kind::Screen: Log::Info(DescribeScreen()); return {};
        case Kind::Show: {
            Log::Info("Script: show " + command.text);
            auto* screens = Configurator::UserInterface::instance;
            if (!screens || !screens->GetGuiScreenByName(command.text)) return "show: no screen is named \"" + command.text + "\"";
            screens->ChangeScreen(command.text);
            return {};
        }
        case Kind::Back:
            Log::Info("Script: back");
            input->KeyStroke(Key::Escape);
            return {};
        case Kind::Type:
            Log::Info("Script: type " + command.text);
            input->Text(command.text);
            return {};
        case Kind::TapText:
        case Kind::TouchText: {
            const bool finger = command.kind == Kind::TouchText;
            Log::Info(std::string(finger ? "Script: touch-text " : "Script: tap-text ") + command.text);
            const auto controls = ControlsShowing(command.text);
            if (controls.empty()) return "tap-text: no control on screen shows \"" + command.text + "\"";
            if (controls.size() > 1)
                return "tap-text: " + std::to_string(controls.size()) + " controls on screen show \"" + command.text + "\"";
            const auto* rect = controls.front()->GetObject()->GetComponent<RectTransform>();
            if (!rect) return "tap-text: the control showing \"" + command.text + "\" has no rectangle";
            const Rect area = rect->GetScreenRect();
            const Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
            if (finger) input->Tap(0, centre);
            else input->Click(centre);
            return {};
        }
        default: return "not a screen command";
    }
}

}  // namespace App
