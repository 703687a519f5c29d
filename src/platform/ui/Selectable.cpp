#include "platform/ui/Selectable.h"

#include "platform/ui/Graphic.h"

namespace Engine {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic(other.targetGraphic),
      interactable_(other.interactable_) {}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pointerDown_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

SelectionState Selectable::GetCurrentState() const {
    if (!interactable_) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::GetStateColor() const {
    Color c = colors.normalColor;
    switch (GetCurrentState()) {
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
        case SelectionState::Normal: break;
    }
    const float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::ApplyTint() const {
    if (transition != SelectableTransition::ColorTint) return;
    if (Graphic* graphic = targetGraphic.Get()) graphic->SetTint(GetStateColor());
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::OnPointerPress(const PointerEvent&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    ApplyTint();
}

void Selectable::OnPointerRelease(const PointerEvent&) {
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::RemapReferences(const CloneMap& map) { map.Remap(targetGraphic); }

}  // namespace Engine
