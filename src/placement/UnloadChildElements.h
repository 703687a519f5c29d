#pragma once
// Empties every element handle below its object: each handle lets go of its product (which is
// destroyed), and the handle's EngineCallbackEvents, when it has one, is re-armed and enabled so
// that its first-activation event runs again for the next product.
#include "platform/core/Component.h"

namespace Configurator {

class UnloadChildElements : public Engine::ComponentOf<UnloadChildElements> {
public:
    // How many handles were emptied.
    int UnloadElements();
};

}  // namespace Configurator
