#pragma once
// The snapping and spawning commands of scripted runs:
//   snap on|off     switches snapping as the tool bar's "Aimantation" toggle does
//   spawn           carries a ghost copy of the product shown under the pointer, as the tool bar's
//                   "Ajouter" button does; the next tap places it (snapped when a socket is near)
//   wheel STEPS     turns the mouse wheel by STEPS (a whole number, negative towards the user) in
//                   the next frame: the depth or scale tool, the camera's distance, or the next
//                   free socket of a snapped product
#include <string>

#include "Script.h"

namespace Engine {
class ScriptedInput;
}

namespace App {

struct PlacementTools;

// Reads a placement command into `command` (kind Placement, the command word in `id`, its
// argument in `text`); false when `name` is not one. A bad argument leaves its reason in `reason`.
bool ParsePlacementCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason);
// Runs one at once; empty on success, otherwise why it failed.
// `input` is the headless display's (none with a window).
std::string RunPlacementCommand(const PlacementTools& tools, Engine::ScriptedInput* input, const ScriptCommand& command);

}  // namespace App
