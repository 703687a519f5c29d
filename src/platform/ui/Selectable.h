#pragma once
// Base of the elements a user presses (buttons, toggles, input fields): interactable or not, a
// visual state (normal, highlighted under the mouse, pressed, disabled) and the colour tint that
// state gives the target graphic.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/PointerHandlers.h"

namespace Engine {

class Graphic;

enum class SelectionState : std::int32_t {
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Disabled = 3,
};

enum class SelectableTransition : std::int32_t {
    None = 0,
    ColorTint = 1,
};

class Selectable : public Component,
                   public IPointerPressHandler,
                   public IPointerReleaseHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool GetInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, active and enabled.
    bool IsInteractable() const;
    SelectionState GetCurrentState() const;
    // The tint of the present state (with the multiplier).
    Color GetStateColor() const;

    void OnPointerPress(const PointerEvent& event) override;
    void OnPointerRelease(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint() const;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace Engine
