#pragma once
// Shows one of its children at a time, by name or number, and steps to the next one; the child
// shown is remembered across deactivations.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Configurator {

class LevelProgress : public Engine::ComponentOf<LevelProgress> {
public:
    std::string activeUI;
    bool isInitialized = false;
    std::vector<Engine::Ref<Engine::SceneObject>> content;

    void SetUI(const std::string& uiName);
    void SetUI(int id);
    void NextUI();

protected:
    void OnEnable() override;

private:
    void Gather();
};

}  // namespace Configurator
