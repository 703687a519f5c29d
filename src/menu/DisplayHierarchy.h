#pragma once
// The chosen path of the configuration menu as a row of buttons ("Couleurs > Teintes RAL"): one
// copy of refGUI per entry under this object, each leading back to the level below its entry and
// showing the entry's translation at its level.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ConfigDatabaseResults;

namespace Engine {
class SceneObject;
}

class DisplayHierarchy : public Engine::ComponentOf<DisplayHierarchy> {
public:
    Engine::Ref<ConfigDatabaseResults> levelController;
    // Kept outside this object (its children are the path's buttons).
    Engine::Ref<Engine::SceneObject> refGUI;
    // The path's buttons, in order.
    std::vector<Engine::Ref<Engine::SceneObject>> displayedhierarchy;

    void SetHierarchy(const std::vector<std::string>& hierarchy);
};
