#pragma once
// Shows or hides chosen parts of the product an element handle carries: the objects below the
// handle named in `goNames` and the product's elements whose code is in `elementIDs`, inactive
// ones included. Put beside an element handle; with the product's root name in `goNames` it shows
// or hides the whole product.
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
    Engine::Ref<ElementHandle> eh;

    // How many objects were switched.
    int ToggleVisibility(bool state);

protected:
    void Start() override;
};

}  // namespace Configurator
