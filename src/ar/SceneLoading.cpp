#include "ar/SceneLoading.h"

#include "platform/core/Log.h"
#include "platform/core/Scenes.h"

namespace Quorvel::AR::SceneLoading {

namespace {
ByName& NameLoader() {
    static ByName loader;
    return loader;
}
ByNumber& NumberLoader() {
    static ByNumber loader;
    return loader;
}
}  // namespace

void SetLoaders(ByName byName, ByNumber byNumber) {
    NameLoader() = std::move(byName);
    NumberLoader() = std::move(byNumber);
}

void Load(const std::string& sceneName) {
    Engine::Log::Info("Loading scene " + sceneName);
    if (NameLoader()) NameLoader()(sceneName);
    else if (Engine::Scenes::IsRegistered(sceneName)) Engine::Scenes::Load(sceneName);
    else Engine::Log::Warning("No screen change is wired: scene " + sceneName + " stays unloaded");
}

void Load(int sceneNumber) {
    Engine::Log::Info("Loading scene number " + std::to_string(sceneNumber));
    if (NumberLoader()) NumberLoader()(sceneNumber);
    else if (const std::string name = Engine::Scenes::NameOf(sceneNumber); !name.empty()) Engine::Scenes::Load(name);
    else Engine::Log::Warning("No screen change is wired: scene number " + std::to_string(sceneNumber) + " stays unloaded");
}

}  // namespace Quorvel::AR::SceneLoading
