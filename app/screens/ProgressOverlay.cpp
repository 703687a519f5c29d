// "Progression": a band above the bottom bar with "Chargement…" and a running bar, shown
// while long work is under way (the catalogue's first copy, a product loading).
#include <cmath>

#include "Look.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/Kit.h"
#include "screens/Screens.h"

namespace App {

using namespace Engine;

namespace {

// Narrow enough to stay clear of the panels at the sides of every screen, on a 16:10 tablet too.
constexpr float kWidth = 400.0f;

class ProgressIndicator : public ComponentOf<ProgressIndicator> {
public:
    std::function<bool()> busy;
    Ref<SceneObject> band;
    Ref<RectTransform> runner;

protected:
    void Update() override {
        const bool shown = busy && busy();
        if (band && band->activeSelf() != shown) band->SetActive(shown);
        if (!shown || !runner) return;
        phase_ = std::fmod(phase_ + Time::deltaTime() * 0.8f, 1.0f);
        runner->anchoredPosition.x = (phase_ - 0.5f) * (kWidth - 140.0f);
    }

private:
    float phase_ = 0.0f;
};

}  // namespace

void BuildProgressOverlay(SceneObject* overlays, const ScreensWiring& wiring) {
    SceneObject* holder = Kit::Fill(ScreenNames::kProgress, overlays);
    SceneObject* band = CreateObject("Bande", holder);
    // Just above the bottom bar, in the middle: clear of every screen's tools (the workspace's
    // photo tools are at the top).
    Kit::Place(band, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, Look::kBarHeight + 16}, {kWidth, 96});
    Kit::Backdrop(band, Look::kTitle, false)->sprite = Kit::RoundedSprite(static_cast<int>(kWidth), 96, 20.0f);
    Kit::Caption(band, "Chargement…", 30, Look::kButtonText, TextAnchor::MiddleCenter, true, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10},
                 {0, -20});
    SceneObject* track = CreateObject("Piste", band);
    Kit::Place(track, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {kWidth - 60, 8});
    Kit::Backdrop(track, Look::kSecondaryButton, false);
    SceneObject* runner = CreateObject("Curseur", track);
    auto* rect = Kit::Place(runner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 8});
    Kit::Backdrop(runner, Look::kButtonText, false);
    auto* indicator = holder->AddComponent<ProgressIndicator>();
    indicator->busy = wiring.busy;
    indicator->band = band;
    indicator->runner = rect;
    band->SetActive(false);
}

}  // namespace App
