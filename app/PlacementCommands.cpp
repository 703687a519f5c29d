#include "PlacementCommands.h"

#include <stdexcept>

#include "PlacementTools.h"
#include "ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"

namespace App {

namespace {

std::string ReadPlacementCommand(const std::string& rest, ScriptCommand& command) {
    command.id = command.name;
    command.text = rest;
    if (command.name == "snap" && rest != "on" && rest != "off") return "snap needs on or off, not '" + rest + "'";
    if (command.name == "spawn" && !rest.empty()) return "spawn takes no argument, not '" + rest + "'";
    if (command.name == "wheel") {
        std::size_t used = 0;
        try {
            command.count = std::stoi(rest, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (rest.empty() || used != rest.size() || command.count == 0)
            return "wheel needs a whole number of steps other than 0, not '" + rest + "'";
    }
    return {};
}

// The placement tools are the app's; it hands them to the runner.
bool PlayPlacementCommand(ScriptRunner& runner, const ScriptCommand& command, bool) {
    const std::string failure = runner.placementCommand ? runner.placementCommand(command) : "placement commands need the 3D scene";
    if (!failure.empty()) runner.Fail(command, failure);
    return true;
}

}  // namespace

void AddPlacementWords(ScriptWords& words) {
    for (const char* name : {"snap", "spawn", "wheel"}) words[name] = {ReadPlacementCommand, PlayPlacementCommand};
}

std::string RunPlacementCommand(const PlacementTools& tools, Engine::ScriptedInput* input, const ScriptCommand& command) {
    Engine::Log::Info("Script: " + command.id + (command.text.empty() ? "" : " " + command.text));
    if (command.id == "snap") {
        if (!tools.snapManager) return "snap: the placement tools are missing";
        tools.SetSnap(command.text == "on");
        return {};
    }
    if (command.id == "spawn") {
        if (!tools.Spawn()) return "spawn: there is no product shown to copy, or a copy is still being placed";
        return {};
    }
    if (command.id == "wheel") {
        if (!input) return "wheel needs the headless display";
        input->Scroll(Engine::Vector2(0.0f, static_cast<float>(command.count))).NextFrame();
        return {};
    }
    return "not a placement command";
}

}  // namespace App
