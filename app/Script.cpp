#include "Script.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "InterfaceCommands.h"
#include "PhotoCommands.h"
#include "SceneCommands.h"
#include "PlacementCommands.h"
#include "PlacementTools.h"
#include "TransferCommands.h"
#include "platform/compat/Charconv.h"

namespace App {

namespace {

using Kind = ScriptCommand::Kind;

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits off the first blank-separated word.
std::string TakeWord(std::string& rest) {
    rest = Trim(rest);
    const auto end = rest.find_first_of(" \t");
    std::string word = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : Trim(rest.substr(end));
    return word;
}

bool ReadInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && ptr == end;
}

bool ReadFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = Engine::Compat::FromChars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && ptr == end;
}

// Reads `count` numbers and nothing more; the reason on failure.
bool ReadNumbers(std::string rest, std::vector<float>& numbers, int count, std::string& reason) {
    for (int i = 0; i < count; ++i) {
        const std::string word = TakeWord(rest);
        float value = 0.0f;
        if (word.empty()) {
            reason = "needs " + std::to_string(count) + " numbers";
            return false;
        }
        if (!ReadFloat(word, value)) {
            reason = "'" + word + "' is not a number";
            return false;
        }
        numbers.push_back(value);
    }
    if (!rest.empty()) {
        reason = "unexpected '" + rest + "' after " + std::to_string(count) + " numbers";
        return false;
    }
    return true;
}

}  // namespace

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
        if (command.kind == Kind::Tap || command.kind == Kind::Drag || command.kind == Kind::Key || command.kind == Kind::TapText ||
            command.kind == Kind::Back || command.kind == Kind::Type || command.kind == Kind::Touch || command.kind == Kind::TouchDrag ||
            command.kind == Kind::TouchText)
            return true;
    return false;
}

Script ParseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    auto fail = [&](const std::string& reason) {
        script.error = file + ":" + std::to_string(number) + ": " + reason;
        script.commands.clear();
    };
    while (std::getline(lines, raw)) {
        ++number;
        std::string rest = Trim(raw);
        if (rest.empty() || rest[0] == '#') continue;
        const std::string name = TakeWord(rest);
        ScriptCommand command;
        command.line = number;
        std::string reason;
        std::vector<float> numbers;
        if (name == "product" || name == "screenshot" || name == "log") {
            command.kind = name == "product" ? Kind::Product : name == "screenshot" ? Kind::Screenshot : Kind::Log;
            if (rest.empty()) {
                fail(name + " needs " + (name == "product" ? "a keyword" : name == "screenshot" ? "a path" : "a pattern"));
                return script;
            }
            command.text = rest;
        } else if (name == "project-new" || name == "project-open") {
            command.kind = name == "project-new" ? Kind::ProjectNew : Kind::ProjectOpen;
            if (rest.empty()) {
                fail(name + " needs a project name");
                return script;
            }
            command.text = rest;
        } else if (name == "tap-text" || name == "touch-text" || name == "type" || name == "show") {
            command.kind = name == "tap-text" ? Kind::TapText : name == "touch-text" ? Kind::TouchText : name == "show" ? Kind::Show : Kind::Type;
            if (rest.empty()) {
                fail(name + " needs " + (name == "type" ? "a text" : name == "show" ? "a screen name" : "a caption"));
                return script;
            }
            command.text = rest;
        } else if (name == "back" || name == "screen" || name == "layout-check") {
            command.kind = name == "back" ? Kind::Back : name == "screen" ? Kind::Screen : Kind::LayoutCheck;
            if (!rest.empty()) {
                fail(name + " takes no argument, not '" + rest + "'");
                return script;
            }
        } else if (name == "element-add" || name == "configuration" || name == "element-edit") {
            command.kind = name == "element-add" ? Kind::ElementAdd : name == "configuration" ? Kind::Configuration : Kind::ElementEdit;
            if (rest.empty()) {
                fail(name + (name == "element-add" ? " needs a keyword" : name == "configuration" ? " needs a configuration name" : " needs an element id"));
                return script;
            }
            command.text = rest;
        } else if (name == "element-clone" || name == "element-delete") {
            command.kind = name == "element-clone" ? Kind::ElementClone : Kind::ElementDelete;
            command.text = rest;
        } else if (name == "project-save") {
            command.kind = Kind::ProjectSave;
            if (!rest.empty()) {
                fail("project-save takes no argument, not '" + rest + "'");
                return script;
            }
        } else if (name == "frames") {
            command.kind = Kind::Frames;
            const std::string word = TakeWord(rest);
            if (!ReadInt(word, command.count) || command.count < 0 || !rest.empty()) {
                fail("frames needs one whole number >= 0, not '" + Trim(word + " " + rest) + "'");
                return script;
            }
        } else if (name == "wait-idle") {
            command.kind = Kind::WaitIdle;
            if (!rest.empty()) {
                fail("wait-idle takes no argument, not '" + rest + "'");
                return script;
            }
        } else if (name == "tap" || name == "touch") {
            command.kind = name == "tap" ? Kind::Tap : Kind::Touch;
            if (!ReadNumbers(rest, numbers, 2, reason)) {
                fail(name + " " + reason);
                return script;
            }
            command.from = command.to = Engine::Vector2(numbers[0], numbers[1]);
        } else if (name == "drag" || name == "touch-drag") {
            command.kind = name == "drag" ? Kind::Drag : Kind::TouchDrag;
            if (!ReadNumbers(rest, numbers, 5, reason)) {
                fail(name + " " + reason);
                return script;
            }
            command.from = Engine::Vector2(numbers[0], numbers[1]);
            command.to = Engine::Vector2(numbers[2], numbers[3]);
            command.count = static_cast<int>(numbers[4]);
            if (static_cast<float>(command.count) != numbers[4] || command.count < 1) {
                fail(name + " needs a whole number of frames >= 1");
                return script;
            }
        } else if (name == "select") {
            command.kind = Kind::Select;
            command.id = TakeWord(rest);
            if (command.id.empty() || rest.empty()) {
                fail("select needs a selection id and a value");
                return script;
            }
            command.text = rest;
        } else if (name == "selections") {
            command.kind = Kind::Selections;
            if (!rest.empty()) {
                fail("selections takes no argument, not '" + rest + "'");
                return script;
            }
        } else if (name == "key") {
            command.kind = Kind::Key;
            const auto key = KeyByName(rest);
            if (!key) {
                fail("key '" + rest + "' is not a key name");
                return script;
            }
            command.key = *key;
        } else if (name == "tool") {
            command.kind = Kind::Tool;
            const auto tool = PlacementTools::ToolByWord(rest);
            if (!tool) {
                fail("tool '" + rest + "' is not move, rotate, scale, depth or none");
                return script;
            }
            command.tool = *tool;
            command.text = rest;
        } else if (ParsePlacementCommand(name, rest, command, reason) || ParseTransferCommand(name, rest, command, reason)) {
            if (!reason.empty()) {
                fail(reason);
                return script;
            }
        } else if (ParsePhotoCommand(name, rest, command, reason) || ParseInterfaceCommand(name, rest, command, reason) ||
                   ParseSceneCommand(name, rest, command, reason)) {
            if (!reason.empty()) {
                fail(reason);
                return script;
            }
        } else {
            fail("unknown command '" + name + "'");
            return script;
        }
        script.commands.push_back(command);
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
