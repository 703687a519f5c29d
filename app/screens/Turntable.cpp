/*
 * Adds a toggle button that keeps a Rotate component on the displayed product. A click flips the
 * state and the colour; Update then attaches Rotate, and moves it along when another product is
 * displayed. Switching off and disabling both go through SetOn, which takes Rotate away again.
 */
#include "screens/Turntable.h"

#include "Look.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "product/ContentManager.h"
#include "product/Rotate.h"
#include "screens/Kit.h"

namespace App {

using namespace Engine;

namespace {

class Turntable : public ComponentOf<Turntable> {
public:
    Ref<Image> look;

    void Switch() { SetOn(!on_); }

protected:
    void Update() override {
        if (!on_) return;
        SceneObject* shown = Configuration::ContentManager::displayedContent.Get();
        // Also leaves here when nothing is displayed and nothing turns.
        if (shown == turning_.Get()) return;
        // Another product is shown: the one turning so far is put back first.
        StopTurning();
        if (!shown) return;
        shown->AddComponent<Configuration::Rotate>();
        turning_ = shown;
    }
    void OnDisable() override { SetOn(false); }

private:
    bool on_ = false;
    // The object given a Rotate by Update; null while there is none.
    Ref<SceneObject> turning_;

    void SetOn(bool on) {
        // OnDisable also comes here with rotation already off, so only a real change is logged.
        if (on != on_) Log::Info(std::string("Configurateur - rotation ") + (on ? "on" : "off"));
        on_ = on;
        if (look) look->color = on ? Look::kButton : Look::kSecondaryButton;
        if (!on) StopTurning();
    }
    void StopTurning() {
        if (SceneObject* object = turning_.Get())
            if (auto* rotate = object->GetComponent<Configuration::Rotate>()) {
                // Restart has to run while the component still exists, so it precedes Destroy.
                rotate->Restart();
                Destroy(rotate);
            }
        turning_ = nullptr;
    }
};

}  // namespace

Button* AddTurntableButton(SceneObject* parent, Vector2 position, Vector2 size) {
    Button* button = Kit::AddButton(parent, "Rotation", {0, 1}, position, size, Look::kSecondaryButton);
    auto* turntable = button->GetObject()->AddComponent<Turntable>();
    turntable->look = button->GetObject()->GetComponent<Image>();
    // Wiring.
    Ref<Turntable> self(turntable);
    button->onClick.AddPersistentListener([self] {
        if (self) self->Switch();
    });
    return button;
}

}  // namespace App
