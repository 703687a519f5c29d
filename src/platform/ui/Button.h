#pragma once
// A pressable element: a click (or Press()) while interactable raises onClick.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> onClick;

    // What a click does: raises onClick when active and interactable.
    void Press();
    void OnPointerClick(const PointerEvent& event) override;
    // Wiring bound to a member of the copied hierarchy follows the copy.
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace Engine
