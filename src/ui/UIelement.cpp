#include "ui/UIelement.h"

#include "platform/core/SceneObject.h"
#include "ui/UserInterface.h"

namespace Configurator {

void UIelement::OnEnable() { Register(); }

void UIelement::Register() {
    // A screen hidden while it waited is no longer the one shown.
    if (!GetObject()->activeInHierarchy()) return;
    if (!UserInterface::instance) {
        ScheduleCall("register", 0.1f, [this] { Register(); });
        return;
    }
    UserInterface::instance->RegisterHierarchy(hierarchyLevel, GetObject()->name);
}

}  // namespace Configurator
