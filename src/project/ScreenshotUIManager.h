#pragma once
// The screenshot preview: `screenshotHolder` shows the captured picture; its parent (the preview
// panel with "Enregistrer", "Envoyer", "Annuler") is shown while this component is active.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace Configurator {

class ScreenshotUIManager : public Engine::ComponentOf<ScreenshotUIManager> {
public:
    static ScreenshotUIManager* instance;
    Engine::Ref<Engine::Image> screenshotHolder;

protected:
    void Awake() override { instance = this; }
    void OnEnable() override { ShowHolder(true); }
    void OnDisable() override { ShowHolder(false); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    void ShowHolder(bool shown);
};

}  // namespace Configurator
