#include "placement/ToggleElementVisibility.h"

#include <algorithm>

#include "placement/ElementHandle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "product/ElementHelper.h"

namespace Configurator {

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Below the object, inactive objects included; the object itself is not below.
void CollectNamed(Engine::SceneObject& object, const std::vector<std::string>& names, std::vector<Engine::SceneObject*>& found) {
    for (int i = 0; i < object.GetChildCount(); ++i) {
        Engine::SceneObject* child = object.GetChild(i);
        if (Listed(names, child->name)) found.push_back(child);
        CollectNamed(*child, names, found);
    }
}

}  // namespace

void ToggleElementVisibility::Start() {
    if (!eh) eh = GetObject()->GetComponent<ElementHandle>();
}

int ToggleElementVisibility::ToggleVisibility(bool state) {
    if (!eh) eh = GetObject()->GetComponent<ElementHandle>();
    ElementHandle* handle = eh.Get();
    if (!handle) {
        Engine::Log::Warning("ToggleElementVisibility - no element handle beside " + GetObject()->name);
        return 0;
    }
    std::vector<Engine::SceneObject*> targets;
    CollectNamed(*handle->GetObject(), goNames, targets);
    if (!elementIDs.empty())
        for (Configuration::ElementHelper* element : handle->GetObject()->GetComponentsInChildren<Configuration::ElementHelper>(true))
            if (Listed(elementIDs, element->productComponentID)) targets.push_back(element->GetObject());
    // An object both named and coded is switched once.
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    for (Engine::SceneObject* target : targets) target->SetActive(state);
    Engine::Log::Info("ToggleElementVisibility - " + handle->GetObject()->name + (state ? " shows " : " hides ") +
                      std::to_string(targets.size()) + " objects");
    return static_cast<int>(targets.size());
}

}  // namespace Configurator
