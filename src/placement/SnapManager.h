#pragma once
// The on/off switch of product snapping ("Aimantation" in the interface): SetSnapState switches
// the SnapHandler and sets the toggle to match. Snapping starts off.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Toggle;
}

namespace Snaploom {

class SnapManager : public Engine::ComponentOf<SnapManager> {
public:
    static constexpr const char* kToggleLabel = "Aimantation";

    // The toggle it drives; the one on its own object when none is given.
    Engine::Ref<Engine::Toggle> toggle;

    void SetSnapState(bool state);
    // Repeats the handler's activation step (the mobile element made current again).
    void AssertToggleState();

protected:
    void Start() override;
};

}  // namespace Snaploom
