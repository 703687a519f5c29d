#include "Script.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "ScriptText.h"
#include "ScriptWords.h"

namespace App {

std::optional<Engine::Key> KeyByName(const std::string& name) {
    using Engine::Key;
    static const std::map<std::string, Key> kNamed = {
        {"Return", Key::Return}, {"Escape", Key::Escape}, {"Space", Key::Space},   {"Tab", Key::Tab},
        {"Backspace", Key::Backspace}, {"Delete", Key::Delete}, {"Up", Key::Up},   {"Down", Key::Down},
        {"Left", Key::Left},     {"Right", Key::Right},   {"Home", Key::Home},     {"End", Key::End},
        {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
    };
    if (const auto found = kNamed.find(name); found != kNamed.end()) return found->second;
    int number = 0;
    if (name.size() >= 2 && name[0] == 'F' && ReadInt(name.substr(1), number) && number >= 1 && number <= 12)
        return static_cast<Key>(static_cast<int>(Key::F1) + number - 1);
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        return static_cast<Key>(c);
    }
    return std::nullopt;
}

bool Script::NeedsInput() const {
    for (const auto& command : commands)
        if (const ScriptWord* word = FindScriptWord(command.name); word && word->usesInput) return true;
    return false;
}

Script ParseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        std::string rest = Trim(raw);
        if (rest.empty() || rest[0] == '#') continue;
        ScriptCommand command;
        command.name = TakeWord(rest);
        command.line = number;
        const ScriptWord* word = FindScriptWord(command.name);
        const std::string reason = word ? word->read(rest, command) : "unknown command '" + command.name + "'";
        if (!reason.empty()) {
            script.error = file + ":" + std::to_string(number) + ": " + reason;
            script.commands.clear();
            return script;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

Script ReadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Script script;
        script.file = path;
        script.error = path + ":0: the script cannot be read";
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path);
}

}  // namespace App
