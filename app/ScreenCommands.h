#pragma once
// The screen commands of scripted runs: tap-text, back, screen and type, acting through the same
// input a user's taps and keys go through.
#include <string>

#include "Script.h"

namespace Engine {
class ScriptedInput;
}

namespace App {

// Queues the input of the command (tap-text, back, type) or logs (screen); empty on success,
// otherwise why it failed.
std::string RunScreenCommand(const ScriptCommand& command, Engine::ScriptedInput* input);
// The text "Screen: NAME" with " + DIALOG" for each dialog shown.
std::string DescribeScreen();

}  // namespace App
