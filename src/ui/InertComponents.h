#pragma once
// Components that scene data may carry but that do nothing here: their operations are kept so
// that wiring naming them still connects. AutoActivateID stands for a toggle chosen by id,
// ScrollRectByPlatform for per-platform scroll settings and EditorSceneTools for the scene
// editor's bookkeeping, none of which this application has.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Configurator {

class AutoActivateID : public Engine::ComponentOf<AutoActivateID> {
public:
    Engine::Ref<Engine::SceneObject> toggleParent;
    std::string idToActivate;
    void ActivateID(const std::string&) {}
    void ActivateIdIfNoneAre(const std::string&) {}
};

class ScrollRectByPlatform : public Engine::ComponentOf<ScrollRectByPlatform> {};

class EditorSceneTools : public Engine::ComponentOf<EditorSceneTools> {
public:
    static void SetActiveSceneDirty() {}
};

}  // namespace Configurator
