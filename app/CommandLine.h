#pragma once
// The app's command-line flags.
#include <optional>
#include <string>
#include <vector>

namespace App {

struct CommandLine {
    bool headless = false;
    int frames = -1;                 // stop after this many frames; -1 runs until quit
    std::string screenshotPath;      // written at the end of the last frame when set
    std::string dataDir;             // persistent data folder; empty = the platform default
    std::string assetsDir;           // shipped-assets folder or archive; empty = next to the program
    std::string scriptPath;          // commands to play (Script.h); the run ends with the script
    std::string productKeyword;      // catalogue keyword of the product shown; empty = the demo gate
    int width = 1280;
    int height = 720;
    bool showHelp = false;
};

// Parses argv (without the program name). Gives the error text on bad input.
struct ParseOutcome {
    CommandLine options;
    std::string error;
};
ParseOutcome ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();

}  // namespace App
