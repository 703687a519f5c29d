// Réalité augmentée: on a device without a camera feed the screen says how the view is opened;
// "Retour" goes back.
#include "Look.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Kit.h"
#include "screens/Screens.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;

SceneObject* BuildAugmentedRealityScreen(SceneObject* main) {
    SceneObject* screen = Kit::Fill(ScreenNames::kAugmentedReality, main);
    Kit::Backdrop(screen, Color(0.10f, 0.12f, 0.15f, 1.0f));
    Kit::Caption(screen, "Réalité augmentée", 56, Look::kButtonText, TextAnchor::UpperLeft, true, {0, 1}, {0, 1}, {0, 1}, {56, -36},
                 {1200, 70});
    Kit::Caption(screen,
                 "Aucune caméra n'est reliée à l'application. Pour poser un produit sur une cible imprimée, lancez "
                 "l'application avec une caméra (option --camera) et présentez la cible devant l'objectif.",
                 34, Look::kButtonText, TextAnchor::UpperLeft, false, {0, 1}, {0, 1}, {0, 1}, {56, -160}, {1400, 240});
    SceneObject* bar = Kit::BottomBar(screen);
    Button* back = Kit::AddButton(bar, "Retour", {0.5f, 0.5f}, {0, 0}, {Look::kButtonWidth, Look::kButtonHeight}, Look::kSecondaryButton);
    // Wiring.
    back->onClick.AddPersistentListener([] {
        if (!Configurator::UserInterface::instance->BackOneLevel())
            Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kHome);
    });
    return screen;
}

}  // namespace App
