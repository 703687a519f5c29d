#include "placement/UnloadChildElements.h"

#include <string>

#include "placement/ElementHandle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "ui/LifeAdapters.h"

namespace Configurator {

int UnloadChildElements::UnloadElements() {
    int count = 0;
    for (ElementHandle* handle : GetObject()->GetComponentsInChildren<ElementHandle>(true)) {
        // The object itself is not below it.
        if (handle->GetObject() == GetObject()) continue;
        handle->SetActiveProduct(nullptr);
        if (auto* events = handle->GetObject()->GetComponent<EngineCallbackEvents>()) {
            events->wasAlreadyEnabled = false;
            events->SetEnabled(true);
        }
        ++count;
    }
    Engine::Log::Info("UnloadChildElements - " + std::to_string(count) + " element handles emptied below " + GetObject()->name);
    return count;
}

}  // namespace Configurator
