#pragma once
// Two small components beside the element handles of a project's products:
// - ToggleElementVisibility shows or hides chosen parts of the product a handle carries: objects
//   by name, and product members by element code (ElementHelper::productComponentID).
// - UnloadChildElements empties every handle below its object (each releases its product) and
//   re-arms the handle's life events, so that the next showing counts as a first one again.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Configurator {

class ElementHandle;

class ToggleElementVisibility : public Engine::ComponentOf<ToggleElementVisibility> {
public:
    std::vector<std::string> goNames;
    std::vector<std::string> elementIDs;
    // The element handle beside this component, taken at start.
    Engine::Ref<ElementHandle> eh;

    // Shows (state true) or hides every object below the handle named in goNames and every
    // product member below it, inactive ones included, whose element code is in elementIDs.
    // Gives how many objects were switched.
    int ToggleVisibility(bool state);

protected:
    void Start() override;
};

class UnloadChildElements : public Engine::ComponentOf<UnloadChildElements> {
public:
    // Gives how many handles released their product.
    int UnloadElements();
};

}  // namespace Configurator
