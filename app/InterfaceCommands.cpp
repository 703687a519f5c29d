#include "InterfaceCommands.h"

#include "ScriptText.h"
#include "platform/core/Log.h"
#include "platform/core/Scenes.h"
#include "ui/UserInterface.h"
#include "ui/WebView.h"

namespace App {

namespace {

// A scene by its name, or by its number when the word is one.
std::string SceneName(const std::string& word) {
    int number = 0;
    if (ReadInt(word, number)) return Engine::Scenes::NameOf(number);
    return word;
}

// The command word in `id`, its argument in `text`.
ScriptWord::Read ReadInterfaceCommand(ScriptWord::Read check) {
    return [check](const std::string& rest, ScriptCommand& command) {
        command.id = command.name;
        return check(rest, command);
    };
}

std::string RunInterfaceCommand(const ScriptCommand& command) {
    if (command.id == "scenes") {
        for (int i = 0;; ++i) {
            const std::string scene = Engine::Scenes::NameOf(i);
            if (scene.empty()) break;
            Engine::Log::Info("Scene " + std::to_string(i) + ": " + scene + (Engine::Scenes::IsLoaded(scene) ? " (loaded)" : ""));
        }
        return {};
    }
    if (command.id == "scene-load" || command.id == "scene-unload") {
        const std::string scene = SceneName(command.text);
        if (scene.empty() || !Engine::Scenes::IsRegistered(scene)) return command.id + ": no scene " + command.text;
        const bool done = command.id == "scene-load" ? Engine::Scenes::LoadAdditive(scene) : Engine::Scenes::Unload(scene);
        if (!done) return command.id + ": " + scene + (command.id == "scene-load" ? " is loaded already" : " is not loaded");
        return {};
    }
    if (!Configurator::WebView::OpenExternal(command.text)) return "open-url: " + command.text + " was not opened";
    return {};
}

}  // namespace

void RegisterAppScenes() {
    Engine::Scenes::Register(Configurator::UserInterface::kEmptyScene, [] {});
}

void AddInterfaceWords(ScriptWords& words) {
    const ScriptWord::Play play = WordForms::Once(RunInterfaceCommand);
    words["scenes"] = {ReadInterfaceCommand(WordForms::NoArgument()), play};
    words["scene-load"] = {ReadInterfaceCommand(WordForms::NeedsText("a scene name or number")), play};
    words["scene-unload"] = {ReadInterfaceCommand(WordForms::NeedsText("a scene name or number")), play};
    words["open-url"] = {ReadInterfaceCommand(WordForms::NeedsText("an address")), play};
}

}  // namespace App
