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
#include "ScriptWords.h"

namespace Engine {
class ScriptedInput;
}

namespace App {

struct PlacementTools;

// The words, read with the command word in `id` and its argument in `text`; they play through the
// runner's `placementCommand`.
void AddPlacementWords(ScriptWords& words);
// Runs one at once; empty on success, otherwise why it failed.
// `input` is the headless display's (none with a window).
std::string RunPlacementCommand(const PlacementTools& tools, Engine::ScriptedInput* input, const ScriptCommand& command);

}  // namespace App
