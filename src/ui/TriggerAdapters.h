#pragma once
// Events of the colliders that enter and leave the trigger of this component's object: a 3D
// trigger volume (a collider with isTrigger set) or a 2D trigger area (a 2D collider with
// isTrigger set). The reports come from Engine::TriggerContacts, which these components switch on.
#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/physics/TriggerContacts.h"

namespace Configurator {

class TriggerEvents : public Engine::ComponentOf<TriggerEvents>, public Engine::ITriggerListener {
public:
    Quorvel::StandardEvents::BasicEvent onTriggerEnter, onTriggerExit;

    void OnTriggerEnter(Engine::Collider&) override { onTriggerEnter.Invoke(); }
    void OnTriggerExit(Engine::Collider&) override { onTriggerExit.Invoke(); }

protected:
    void Awake() override { Engine::TriggerContacts::EnsureInstalled(); }
};

class Trigger2DEvent : public Engine::ComponentOf<Trigger2DEvent>, public Engine::ITrigger2DListener {
public:
    // Carries the 2D collider that entered or left.
    using Collider2DEvent = Engine::Event<Engine::Collider2D*>;
    Collider2DEvent onTriggerEnter, onTriggerExit;

    void OnTriggerEnter2D(Engine::Collider2D& other) override { onTriggerEnter.Invoke(&other); }
    void OnTriggerExit2D(Engine::Collider2D& other) override { onTriggerExit.Invoke(&other); }

protected:
    void Awake() override { Engine::TriggerContacts::EnsureInstalled(); }
};

}  // namespace Configurator
