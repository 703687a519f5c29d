// The browser has no camera tracking (the tracking engine is built on OpenCV's capture): the AR
// screen is not offered there, and asking for it says so.
#include "ArScene.h"

#include "platform/core/Log.h"

namespace App {

ArScene ArScene::Build(const CommandLine&) {
    Engine::Log::Warning("AR: the AR mode is not offered in the browser");
    return {};
}

ArScene ArScene::Build(const ArSceneSettings&) {
    Engine::Log::Warning("AR: the AR mode is not offered in the browser");
    return {};
}

void ArScene::AddShotSequence(Engine::Runtime&, Display&, const CommandLine&) {}

}  // namespace App
