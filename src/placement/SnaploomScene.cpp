#include "placement/SnaploomScene.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"

namespace Snaploom {

namespace {
Engine::Ref<SnaploomScene> registeredScene;
const bool registered = Engine::StaticState::Register([] { registeredScene = nullptr; });
}  // namespace

SnaploomScene* SnaploomScene::Get() {
    if (SnaploomScene* scene = registeredScene.Get()) return scene;
    if (SnaploomScene* found = Engine::FindObjectOfType<SnaploomScene>(true)) return found;
    Engine::Log::Info(
        "Snaploom: missing sceneData ... probably never created before, creating a default sceneData and adding to Scene");
    return Engine::CreateObject("SnaploomScene")->AddComponent<SnaploomScene>();
}

void SnaploomScene::Awake() {
    registeredScene = this;
    if (showDebugMessages) Engine::Log::Info("Snaploom: debug messages are enabled (showDebugMessages)");
}

void SnaploomScene::OnEnable() {
    if (!registeredScene) registeredScene = this;
}

void SnaploomScene::OnDestroy() {
    if (registeredScene == this) registeredScene = nullptr;
}

}  // namespace Snaploom
