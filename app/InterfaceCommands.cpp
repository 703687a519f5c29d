/*
 * Carries out the script words for scenes and web addresses in two steps. Parsing claims a word
 * and stores its name in the command's id and its argument in the text; running later branches on
 * that id. Errors travel as text in both steps: an empty string means success.
 */
#include "InterfaceCommands.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "ui/UserInterface.h"
#include "ui/WebView.h"

namespace App {

namespace {

using Kind = ScriptCommand::Kind;

// A scene by its name, or by its number when the word is one.
std::string SceneName(const std::string& word) {
    // The whole word must be a number that fits an int: "3" asks for scene 3, while "3d" stops at
    // the "d" and is kept as a name.
    int number = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, number);
    if (!word.empty() && ec == std::errc() && ptr == end) return Engine::Scenes::NameOf(number);
    return word;
}

}  // namespace

void RegisterAppScenes() {
    Engine::Scenes::Register(Configurator::UserInterface::kEmptyScene, [] {});
}

// False means the word belongs to someone else. A word of this group returns true even when its
// argument is wrong, and the fault is then told through reason.
bool ParseInterfaceCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason) {
    if (name != "scenes" && name != "scene-load" && name != "scene-unload" && name != "open-url") return false;
    command.kind = Kind::Interface;
    command.id = name;
    command.text = rest;  // trimmed by the script reader
    if (name == "scenes" && !command.text.empty()) reason = "scenes takes no argument, not '" + command.text + "'";
    if ((name == "scene-load" || name == "scene-unload") && command.text.empty()) reason = name + " needs a scene name or number";
    if (name == "open-url" && command.text.empty()) reason = "open-url needs an address";
    return true;
}

std::string RunInterfaceCommand(const ScriptCommand& command) {
    if (command.id == "scenes") {
        // Scene numbers run from 0 without gaps as far as this loop is concerned: the first empty
        // name ends the list.
        for (int i = 0;; ++i) {
            const std::string scene = Engine::Scenes::NameOf(i);
            if (scene.empty()) break;
            Engine::Log::Info("Scene " + std::to_string(i) + ": " + scene + (Engine::Scenes::IsLoaded(scene) ? " (loaded)" : ""));
        }
        return {};
    }
    if (command.id == "scene-load" || command.id == "scene-unload") {
        const std::string scene = SceneName(command.text);
        // A number without a scene gives an empty name here; the message quotes what the script
        // wrote, not the looked-up name.
        if (scene.empty() || !Engine::Scenes::IsRegistered(scene)) return command.id + ": no scene " + command.text;
        const bool done = command.id == "scene-load" ? Engine::Scenes::LoadAdditive(scene) : Engine::Scenes::Unload(scene);
        if (!done) return command.id + ": " + scene + (command.id == "scene-load" ? " is loaded already" : " is not loaded");
        return {};
    }
    // Parsing lets four words through and three are handled above, so what is left is open-url.
    if (!Configurator::WebView::OpenExternal(command.text)) return "open-url: " + command.text + " was not opened";
    return {};
}

}  // namespace App
