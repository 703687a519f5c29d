#pragma once
// A component for the screen wiring: removes from its own object the component of a kind named
// by text (looked up in Engine::ComponentKinds).
#include <string_view>

#include "platform/core/Component.h"

namespace Quorvel::Tools {

class ComponentOperator : public Engine::ComponentOf<ComponentOperator> {
public:
    // Destroys (at the end of the frame) the first component of kind componentType on this
    // object; an unknown kind or an absent component changes nothing.
    void RemoveComponent(std::string_view componentType);
};

}  // namespace Quorvel::Tools
