/*
 * Picks the picture from the name in sceneToLoad and opens that scene a frame later. The name must
 * be set before the component is enabled, because OnEnable reads it at once and gives the routine
 * its own copy.
 */
#include "ar/LoadingManager.h"

#include "ar/SceneLoading.h"
#include "platform/ui/Image.h"

namespace Quorvel::AR {

LoadingManager* LoadingManager::instance = nullptr;
std::string LoadingManager::loadImageName;
std::string LoadingManager::sceneToLoad;

void LoadingManager::OnEnable() {
    instance = this;
    if (auto* image = loadImageComponent.Get())
        image->sprite = sceneToLoad.find("_AR") != std::string::npos ? arTutorial : cbTutorial;
    StartRoutine(LoadAfterAFrame(sceneToLoad));
}

void LoadingManager::OnDisable() {
    if (auto* image = loadImageComponent.Get()) image->sprite = nullptr;
}

void LoadingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

Engine::Routine LoadingManager::LoadAfterAFrame(std::string scene) {
    co_await Engine::NextFrame{};
    SceneLoading::Load(scene);
}

}  // namespace Quorvel::AR
