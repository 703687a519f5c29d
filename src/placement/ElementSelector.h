#pragma once
// Picks a product by tapping it: a press released within `tapDuration` seconds, or in the next
// frame (a mouse click or exactly one finger) off the interface casts a ray from the main camera; the nearest element
// handle above the object hit is the one picked. Its product flashes in its ghost look, and
// onElementSelected carries the handle's name (the element's configID), so the element list can
// light up its entry. With trigger Toggle, taps pick only while ray selection is switched on,
// and a pick switches it off again.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Configurator {

class ElementHandle;

class ElementSelector : public Engine::ComponentOf<ElementSelector> {
public:
    enum class TriggerType { Toggle = 0, SingleTap = 1 };

    TriggerType trigger = TriggerType::SingleTap;
    bool raySelectionActive = false;
    Engine::Event<bool> onSelectorState;
    // The handle's name of each product picked.
    Engine::Event<const std::string&> onElementSelected;
    float downTimeStamp = 0.0f;
    bool tapDetected = false;

    // The longest press that still counts as a tap, seconds.
    float tapDuration = 0.1f;
    // Layers of the selectable products (the products' own layer and the selection layer).
    std::uint32_t layerMask = (1u << 8) | (1u << 11);
    float maxDistance = 100.0f;
    // Seconds the picked product shows its ghost look.
    float flashSeconds = 0.3f;

    void ToggleRaySelection();
    // The handle picked at that screen point (pixels from the bottom-left), or none.
    ElementHandle* GetElement(const Engine::Vector2& screenPosition);
    void Flash(Engine::SceneObject* object);
    static bool IsOnGUI(const Engine::Vector2& screenPosition);

protected:
    void Update() override;

private:
    bool pressed_ = false;
    int downFrame_ = 0;
};

}  // namespace Configurator
