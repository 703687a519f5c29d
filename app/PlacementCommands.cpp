#include "PlacementCommands.h"

#include <stdexcept>

#include "PlacementTools.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"

namespace App {

bool ParsePlacementCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason) {
    if (name == "snap") {
        if (rest != "on" && rest != "off") reason = "snap needs on or off, not '" + rest + "'";
    } else if (name == "wheel") {
        int steps = 0;
        std::size_t used = 0;
        try {
            steps = std::stoi(rest, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (rest.empty() || used != rest.size() || steps == 0) reason = "wheel needs a whole number of steps other than 0, not '" + rest + "'";
        command.count = steps;
    } else if (name == "spawn") {
        if (!rest.empty()) reason = "spawn takes no argument, not '" + rest + "'";
    } else {
        return false;
    }
    command.kind = ScriptCommand::Kind::Placement;
    command.id = name;
    command.text = rest;
    return true;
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
