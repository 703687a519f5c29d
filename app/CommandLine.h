#pragma once
// The app's command-line flags.
#include <optional>
#include <string>
#include <vector>

namespace App {

struct CommandLine {
    bool headless = false;
    // A script plays in a real window, its input posted to the window system (not headless).
    bool window = false;
    int frames = -1;                 // stop after this many frames; -1 runs until quit
    std::string screenshotPath;      // written at the end of the last frame when set
    std::string dataDir;             // persistent data folder; empty = the platform default
    std::string assetsDir;           // shipped-assets folder or archive; empty = next to the program
    std::string scriptPath;          // commands to play (Script.h); the run ends with the script
    std::string productKeyword;      // catalogue keyword of the product shown; empty = the demo gate
    // "reduced": no multisampling, hard-edged shadows, no contact darkening (slow devices).
    bool reducedQuality = false;
    // The AR screen instead of the configurator: a video file or "webcam:N".
    std::string cameraSource;
    std::string cameraSettingsPath;  // the camera's intrinsics (JSON)
    std::string arDatasetPath;       // the dataset's ".xml"; empty = the demo dataset
    int shotsEvery = 0;              // AR: a screenshot every N frames (numbered)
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
