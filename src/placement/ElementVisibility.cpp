/*
 * Walks the objects below an element handle, or the handles below an object, and switches or
 * empties what it finds. Both walks take in inactive objects, so a part hidden earlier can be
 * shown again. The two components share no state; each call works on the hierarchy as it stands at
 * that moment.
 */
#include "placement/ElementVisibility.h"

#include <algorithm>

#include "placement/ElementHandle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "product/ElementHelper.h"
#include "ui/LifeAdapters.h"

namespace Configurator {

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Every object below `root` (root excluded), inactive ones included, depth first.
void Below(Engine::SceneObject* root, std::vector<Engine::SceneObject*>& found) {
    for (int i = 0; i < root->GetChildCount(); ++i) {
        found.push_back(root->GetChild(i));
        Below(root->GetChild(i), found);
    }
}

}  // namespace

void ToggleElementVisibility::Start() {
    if (!eh) eh = GetObject()->GetComponent<ElementHandle>();
}

int ToggleElementVisibility::ToggleVisibility(bool state) {
    // A call may arrive before Start has run, so the handle is looked up here too.
    if (!eh) Start();
    if (!eh) {
        Engine::Log::Warning("ToggleElementVisibility - no element handle beside " + GetObject()->name);
        return 0;
    }
    // The list is complete before the first SetActive, so switching cannot disturb the walk.
    std::vector<Engine::SceneObject*> objects;
    Below(eh->GetObject(), objects);
    int switched = 0;
    for (Engine::SceneObject* object : objects) {
        const auto* helper = object->GetComponent<Configuration::ElementHelper>();
        if (Holds(goNames, object->name) || (helper && Holds(elementIDs, helper->productComponentID))) {
            object->SetActive(state);
            // Counts matches, including objects already in the wanted state; one matching by both
            // name and code counts once.
            ++switched;
        }
    }
    Engine::Log::Info("ToggleElementVisibility - " + std::to_string(switched) + (state ? " shown" : " hidden"));
    return switched;
}

int UnloadChildElements::UnloadElements() {
    int released = 0;
    for (ElementHandle* handle : GetObject()->GetComponentsInChildren<ElementHandle>(true)) {
        handle->SetActiveProduct(nullptr);
        if (auto* events = handle->GetObject()->GetComponent<EngineCallbackEvents>()) {
            // Cleared before enabling, so whatever enabling sets off already finds the flag false.
            events->wasAlreadyEnabled = false;
            events->SetEnabled(true);
        }
        ++released;
    }
    return released;
}

}  // namespace Configurator
