#pragma once
// The script commands of the small scene components:
//   transfer-model             show a copy of the product configured under "Montage", beside it
//                              (each call replaces the copy before)
//   parts hide|show WORD...    hide or show the parts of the product configured that are named
//                              WORD or whose element code is WORD
//   drive POWER                give the first snap group (else the copy of transfer-model) a rigid
//                              body of 1000 kg, an engine block of POWER (0 takes the power away)
//                              and a wheel block that drives it forward
#include <string>

#include "Script.h"

namespace App {

// True when `name` is one of these commands; `reason` then says what is wrong with the line
// (empty when it is good) and `command` holds it.
bool ParseSceneCommand(const std::string& name, const std::string& rest, ScriptCommand& command, std::string& reason);
// Runs one of them; empty on success, else the failure.
std::string RunSceneCommand(const ScriptCommand& command);

}  // namespace App
