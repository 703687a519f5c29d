#pragma once
// Registers its screen in the screen manager's level hierarchy each time it becomes active, so
// that "back" knows the levels; it waits (0.1 s steps) for the screen manager when there is none
// yet.
#include "platform/core/Component.h"

namespace Configurator {

class UIelement : public Engine::ComponentOf<UIelement> {
public:
    int hierarchyLevel = 0;

protected:
    void OnEnable() override;

private:
    void Register();
};

}  // namespace Configurator
