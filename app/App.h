#pragma once
// The running application: storage roots, preferences, the scene and its frame loop.
#include "CommandLine.h"

namespace App {

// Frames a headless run makes when no --frames budget is given.
inline constexpr int kDefaultHeadlessFrames = 60;
// A scripted run ends with its script; this only bounds a script that never ends.
inline constexpr int kScriptFrameLimit = 100000;

// Runs the app with these options; gives the process exit code.
int Run(const CommandLine& options);

}  // namespace App
