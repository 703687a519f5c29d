#include "platform/ui/Button.h"

namespace Engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

void Button::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    onClick.RemapPersistentTargets(map);
}

}  // namespace Engine
