#pragma once
// The project commands of scripted runs (project-new, project-open, project-save) on the system
// scene's project manager and open project.
#include <string>

#include "Script.h"

namespace App {

// Runs one project command at once; empty on success, otherwise why it failed.
std::string RunProjectCommand(const ScriptCommand& command);

}  // namespace App
