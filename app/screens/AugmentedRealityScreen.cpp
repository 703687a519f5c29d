// Réalité augmentée: the camera image fills the screen (drawn by the AR view behind the
// interface), the targets found are listed on the right, the dataset chooser is on the left, and
// the bottom bar freezes the picture, captures it and goes back. Without a camera a message says
// so. The browser build has no AR view: its home button leads nowhere.
#include "screens/AugmentedRealityScreen.h"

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

namespace {

// Names the parts are found by.
constexpr const char* kTargetsPanel = "Cibles";
constexpr const char* kTargetList = "Liste des cibles";
constexpr const char* kNoTarget = "Aucune cible";
constexpr const char* kDatasetsPanel = "Jeux de cibles";
constexpr const char* kDatasetList = "Liste des jeux";
constexpr const char* kMessage = "Message";
constexpr const char* kBar = "Barre";

constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.5f};
constexpr float kPanelWidth = 420.0f;

SceneObject* Panel(SceneObject* screen, const char* name, const std::string& title, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* panel = CreateObject(name, screen);
    Kit::Place(panel, anchor, anchor, anchor, position, size);
    Kit::Backdrop(panel, Look::kPanel)->sprite = Kit::RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), 20.0f);
    Kit::Caption(panel, title, 32, Look::kTitle, TextAnchor::UpperLeft, true, {0, 1}, {1, 1}, {0, 1}, {20, -16}, {-40, 48});
    return panel;
}

}  // namespace

SceneObject* BuildAugmentedRealityScreen(SceneObject* main) {
    SceneObject* screen = Kit::Fill(ScreenNames::kAugmentedReality, main);
    // Clear, so the camera image shows through, but it takes the taps: nothing behind is picked.
    Kit::Backdrop(screen, Color(0, 0, 0, 0));

    SceneObject* title = CreateObject("Titre", screen);
    Kit::Place(title, {0, 1}, {0, 1}, {0, 1}, {32, -32}, {760, 84});
    Kit::Backdrop(title, kShade, false)->sprite = Kit::RoundedSprite(760, 84, 20.0f);
    Kit::Caption(title, "Réalité augmentée", 48, Look::kButtonText, TextAnchor::MiddleLeft, true, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                 {-48, 0});

    SceneObject* targets = Panel(screen, kTargetsPanel, "Cibles trouvées", {1, 1}, {-32, -32}, {kPanelWidth, 260});
    Kit::Caption(targets, "", 30, Look::kTitle, TextAnchor::UpperLeft, false, {0, 1}, {1, 1}, {0, 1}, {20, -76}, {-40, 170})
        ->GetObject()
        ->name = kTargetList;
    Kit::Caption(targets, "Aucune cible en vue", 30, Look::kMuted, TextAnchor::UpperLeft, false, {0, 1}, {1, 1}, {0, 1}, {20, -76},
                 {-40, 44})
        ->GetObject()
        ->name = kNoTarget;

    SceneObject* datasets = Panel(screen, kDatasetsPanel, "Jeux de cibles", {0, 1}, {32, -140}, {kPanelWidth, 560});
    SceneObject* list = CreateObject(kDatasetList, datasets);
    Kit::Place(list, {0, 0}, {1, 1}, {0.5f, 1.0f}, {0, -76}, {0, -92});

    SceneObject* message = CreateObject(kMessage, screen);
    Kit::Place(message, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1000, 220});
    Kit::Backdrop(message, Color(0.10f, 0.12f, 0.15f, 0.9f), false)->sprite = Kit::RoundedSprite(1000, 220, 24.0f);
    Kit::Caption(message, "", 36, Look::kButtonText, TextAnchor::MiddleCenter, false, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-64, -40});
    message->SetActive(false);

    SceneObject* bar = Kit::BottomBar(screen);
    bar->name = kBar;
    const Vector2 size{Look::kButtonWidth, Look::kButtonHeight};
    Button* freeze = Kit::AddButton(bar, AugmentedRealityParts::kFreeze, {0.5f, 0.5f}, Kit::BarSlot(0, 3), size, Look::kButton);
    Button* capture = Kit::AddButton(bar, "Capture", {0.5f, 0.5f}, Kit::BarSlot(1, 3), size, Look::kButton);
    Button* back = Kit::AddButton(bar, "Retour", {0.5f, 0.5f}, Kit::BarSlot(2, 3), size, Look::kSecondaryButton);
    Kit::SameCaptionSize({freeze, capture, back});
    // Without the AR view (the browser) there is nothing to freeze or capture.
    freeze->SetInteractable(false);
    capture->SetInteractable(false);

    // Wiring: back to the screen the user came from (Accueil when there is none).
    back->onClick.AddPersistentListener([] {
        auto* screens = Configurator::UserInterface::instance;
        if (!screens) return;
        const std::string previous = Configurator::UserInterface::previousUI;
        if (!previous.empty() && previous != ScreenNames::kAugmentedReality && screens->GetGuiScreenByName(previous))
            screens->GoToPreviousScreen();
        else
            screens->ChangeScreen(ScreenNames::kHome);
    });
    return screen;
}

AugmentedRealityParts FindAugmentedRealityParts(SceneObject* screen) {
    AugmentedRealityParts parts;
    if (!screen) return parts;
    parts.screen = screen;
    auto text = [screen](const std::string& path) -> Text* {
        SceneObject* object = screen->Find(path);
        return object ? object->GetComponent<Text>() : nullptr;
    };
    auto button = [screen](const std::string& caption) -> Button* {
        SceneObject* object = screen->Find(std::string(kBar) + "/" + caption);
        return object ? object->GetComponent<Button>() : nullptr;
    };
    parts.targets = text(std::string(kTargetsPanel) + "/" + kTargetList);
    parts.noTarget = screen->Find(std::string(kTargetsPanel) + "/" + kNoTarget);
    parts.datasets = screen->Find(std::string(kDatasetsPanel) + "/" + kDatasetList);
    parts.message = screen->Find(kMessage);
    if (parts.message) parts.messageText = parts.message->GetComponentInChildren<Text>(true);
    parts.freeze = button(AugmentedRealityParts::kFreeze);
    parts.capture = button("Capture");
    parts.back = button("Retour");
    return parts;
}

}  // namespace App
