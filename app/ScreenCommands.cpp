#include "ScreenCommands.h"

#include <algorithm>
#include <vector>

#include "ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/LayoutAudit.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;

namespace {

bool Inside(const SceneObject& object, const std::string& panel) {
    for (const SceneObject* above = object.GetParent(); above; above = above->GetParent())
        if (above->name == panel) return true;
    return false;
}

// The pressable controls on screen whose caption is exactly that text (inside the object named
// `panel`, when one is given).
std::vector<Selectable*> ControlsShowing(const std::string& caption, const std::string& panel = {}) {
    std::vector<Selectable*> found;
    for (Text* text : FindObjectsOfType<Text>()) {
        if (text->text != caption || !text->isActiveAndEnabled()) continue;
        Selectable* control = text->GetObject()->GetComponentInParent<Selectable>();
        if (!control || !control->isActiveAndEnabled() || !control->GetInteractable()) continue;
        if (!panel.empty() && !Inside(*control->GetObject(), panel)) continue;
        if (std::find(found.begin(), found.end(), control) == found.end()) found.push_back(control);
    }
    return found;
}

// "PANEL > CAPTION" names a caption inside one panel, for a caption shown twice on a screen; a
// caption that itself holds " > " is found as it is.
std::vector<Selectable*> ControlsNamed(const std::string& name) {
    auto found = ControlsShowing(name);
    const auto split = name.rfind(" > ");
    if (!found.empty() || split == std::string::npos) return found;
    return ControlsShowing(name.substr(split + 3), name.substr(0, split));
}

}  // namespace

std::string DescribeScreen() {
    std::string text = "Screen: " + Configurator::UserInterface::activeUI;
    if (auto* screens = Configurator::UserInterface::instance)
        for (const std::string& popup : screens->ShownPopups()) text += " + " + popup;
    return text;
}

namespace {

std::string TapText(const ScriptCommand& command, ScriptedInput& input, bool finger) {
    Log::Info(std::string(finger ? "Script: touch-text " : "Script: tap-text ") + command.text);
    const auto controls = ControlsNamed(command.text);
    if (controls.empty()) return "tap-text: no control on screen shows \"" + command.text + "\"";
    if (controls.size() > 1) return "tap-text: " + std::to_string(controls.size()) + " controls on screen show \"" + command.text + "\"";
    const auto* rect = controls.front()->GetObject()->GetComponent<RectTransform>();
    if (!rect) return "tap-text: the control showing \"" + command.text + "\" has no rectangle";
    const Rect area = rect->GetScreenRect();
    const Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
    if (finger) input.Tap(0, centre);
    else input.Click(centre);
    return {};
}

std::string Show(const ScriptCommand& command) {
    Log::Info("Script: show " + command.text);
    auto* screens = Configurator::UserInterface::instance;
    if (!screens || !screens->GetGuiScreenByName(command.text)) return "show: no screen is named \"" + command.text + "\"";
    screens->ChangeScreen(command.text);
    return {};
}

// Runs the command when it begins (through the input when it takes one) and is done once that
// input has been played.
ScriptWord::Play ScreenPlay(std::string (*run)(const ScriptCommand&, ScriptedInput*), bool needsInput) {
    return [run, needsInput](ScriptRunner& runner, const ScriptCommand& command, bool first) {
        ScriptedInput* input = runner.input.get();
        if (needsInput && !input) {
            runner.Fail(command, "input commands need the headless display");
            return false;
        }
        if (first) {
            const std::string failure = run(command, input);
            if (!failure.empty()) {
                runner.Fail(command, failure);
                return false;
            }
            if (input) input->NextFrame();
        }
        return !input || input->IsIdle();
    };
}

}  // namespace

void AddScreenWords(ScriptWords& words) {
    words["tap-text"] = {WordForms::NeedsText("a caption"),
                         ScreenPlay([](const ScriptCommand& command, ScriptedInput* input) { return TapText(command, *input, false); }, true),
                         true};
    words["touch-text"] = {WordForms::NeedsText("a caption"),
                           ScreenPlay([](const ScriptCommand& command, ScriptedInput* input) { return TapText(command, *input, true); }, true),
                           true};
    words["type"] = {WordForms::NeedsText("a text"), ScreenPlay([](const ScriptCommand& command, ScriptedInput* input) {
                                                         Log::Info("Script: type " + command.text);
                                                         input->Text(command.text);
                                                         return std::string();
                                                     }, true),
                     true};
    words["back"] = {WordForms::NoArgument(), ScreenPlay([](const ScriptCommand&, ScriptedInput* input) {
                                                  Log::Info("Script: back");
                                                  input->KeyStroke(Key::Escape);
                                                  return std::string();
                                              }, true),
                     true};
    words["show"] = {WordForms::NeedsText("a screen name"),
                     ScreenPlay([](const ScriptCommand& command, ScriptedInput*) { return Show(command); }, false)};
    words["screen"] = {WordForms::NoArgument(), ScreenPlay([](const ScriptCommand&, ScriptedInput*) {
                                                    Log::Info(DescribeScreen());
                                                    return std::string();
                                                }, false)};
    words["layout-check"] = {WordForms::NoArgument(),
                             ScreenPlay([](const ScriptCommand&, ScriptedInput*) { return CheckLayout(); }, false)};
}

}  // namespace App
