#pragma once
// The running application: storage roots, preferences, the scene and its frame loop.
#include "CommandLine.h"

namespace App {

// Frames a headless run makes when no --frames budget is given.
inline constexpr int kDefaultHeadlessFrames = 60;

// Runs the app with these options; gives the process exit code.
int Run(const CommandLine& options);

}  // namespace App
