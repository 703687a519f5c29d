#include "App.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/StorageRoots.h"

namespace App {

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

void SetStorageRoots(const CommandLine& options) {
    if (!options.assetsDir.empty()) Engine::StorageRoots::SetShippedAssetsRoot(options.assetsDir);
    if (!options.dataDir.empty()) Engine::StorageRoots::SetPersistentDataRoot(options.dataDir);
}

}  // namespace

int Run(const CommandLine& options) {
    const bool headless = options.headless || !HasDisplay();
    Engine::Log::Info(std::string("Quorvel configurator starting (") + (headless ? "headless" : "window") +
                      ", " + std::to_string(options.width) + "x" + std::to_string(options.height) + ")");
    SetStorageRoots(options);
    Engine::Log::Info("Persistent data folder: " + Engine::StorageRoots::PersistentDataRoot());
    Engine::Log::Info("Shipped assets: " + Engine::StorageRoots::ShippedAssetsRoot());

    Engine::Runtime runtime;
    Engine::FetchDelivery::Install(runtime);
    int frameBudget = options.frames;
    if (frameBudget < 0 && headless) frameBudget = kDefaultHeadlessFrames;
    // Headless runs go as fast as they can; a window is paced to the display rate.
    const int framesRun =
        frameBudget == 0 ? 0 : runtime.Run(frameBudget < 0 ? 0 : frameBudget, headless ? 0.0f : 60.0f);
    Engine::Log::Info("Quorvel configurator stopped after " + std::to_string(framesRun) + " frames");
    return 0;
}

}  // namespace App
