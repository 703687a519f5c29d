#include "ui/LinkScene.h"

#include "platform/core/Scenes.h"

namespace Configurator {

namespace {

std::string SceneName(const LinkScene& link) {
    return link.linkedScene.empty() ? Engine::Scenes::NameOf(link.linkedSceneIndex) : link.linkedScene;
}

}  // namespace

void LinkScene::OnEnable() {
    if (!linked) return;
    const std::string name = SceneName(*this);
    if (name.empty()) {
        Engine::Scenes::LoadAdditive(linkedSceneIndex);  // logs the unknown number
        return;
    }
    loadedHere_ = Engine::Scenes::LoadAdditive(name);
}

void LinkScene::OnDisable() {
    const bool mine = loadedHere_;
    loadedHere_ = false;
    if (!linked || !mine) return;
    const std::string name = SceneName(*this);
    if (Engine::Scenes::IsLoaded(name)) Engine::Scenes::Unload(name);
}

}  // namespace Configurator
