// Configurateur: the product large in the 3D view (drag to turn round it, wheel or two fingers to
// zoom), its name and the preset views at the top left, the configuration menu on the right, and
// the bar with "Retour" and "Ajouter au projet".
#include <algorithm>
#include <string>
#include <vector>

#include "Look.h"
#include "catalogue/GlobalDatabase.h"
#include "catalogue/MenuLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "project/ElementManager.h"
#include "project/ProjectManager.h"
#include "screens/FreeViewArea.h"
#include "screens/Kit.h"
#include "screens/ProductNames.h"
#include "screens/Turntable.h"
#include "screens/ProjectPopups.h"
#include "screens/Screens.h"
#include "ui/MessageDialog.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;
using Configurator::ElementManager;

namespace {

// Room for the product's name beside the menu.
constexpr float kTitleWidth = 1180.0f;

class ProductTitle : public ComponentOf<ProductTitle> {
public:
    std::function<std::string()> shownProduct;
    Ref<Text> title;
    Ref<RectTransform> plate;
    Ref<Image> plateImage;

protected:
    void Update() override {
        if (!title || !shownProduct) return;
        const std::string keyword = shownProduct();
        // Named again once the catalogue has opened (before, the keyword stands in).
        const bool named = Database::Connection() != nullptr;
        if (keyword != shown_ || named != named_ || MenuLanguage::activeLanguage != language_) {
            shown_ = keyword;
            named_ = named;
            language_ = MenuLanguage::activeLanguage;
            // Elements of older projects name their product by type, range and model.
            const std::string known = KeywordOfReference(keyword);
            title->text = ProductName(known.empty() ? keyword : known);
            Log::Info("Configurateur - product shown: " + (title->text.empty() ? std::string("none") : title->text));
            FitPlate();
        }
    }

private:
    void FitPlate() {
        if (!plate) return;
        const float width = std::min(kTitleWidth, title->GetPreferredWidth() + 40.0f);
        plate->sizeDelta.x = width;
        if (plateImage) {
            plateImage->SetEnabled(!title->text.empty());
            plateImage->sprite = Kit::RoundedSprite(static_cast<int>(width), 90, 20.0f);
        }
    }

    std::string shown_, language_;
    bool named_ = false;
};

// The product shown is an element of the open project already (the scene holds it): adding it
// saves the project, with its selections and placement, and returns to the workspace.
void AddToProject(const ScreensWiring& wiring) {
    ElementManager* elements = ElementManager::instance;
    if (!elements || !elements->IsOpen()) {
        Configurator::MessageDialog::Show("Aucun projet ouvert", "Créez ou ouvrez un projet sur l'accueil pour y ajouter ce produit.",
                                          nullptr);
        return;
    }
    try {
        const std::size_t count = wiring.saveProject ? wiring.saveProject() : 0;
        Log::Info("Configurateur - " + (wiring.shownProduct ? wiring.shownProduct() : std::string()) + " added to " +
                  elements->elementDirectory + ": " + std::to_string(count) + " elements saved");
        Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kWorkspace);
    } catch (const std::exception& error) {
        Log::Error("Configurateur - the project was not saved: " + std::string(error.what()));
        Configurator::MessageDialog::ShowErrorMessage("Le produit n'a pas pu être enregistré dans le projet.");
    }
}

}  // namespace

SceneObject* BuildConfiguratorScreen(SceneObject* main, const ScreensWiring& wiring, SceneObject*& menuSlot) {
    SceneObject* screen = Kit::Fill(ScreenNames::kConfigurator, main);
    // The name on a light plate as wide as it, so that it reads over a site photo too.
    SceneObject* plate = CreateObject("Titre", screen);
    RectTransform* plateRect = Kit::Place(plate, {0, 1}, {0, 1}, {0, 1}, {40, -24}, {kTitleWidth, 90});
    Image* plateImage = Kit::Backdrop(plate, Look::kPanel, false);
    Text* title = Kit::Caption(plate, "", 48, Look::kTitle, TextAnchor::MiddleLeft, true, {0, 0}, {1, 1}, {0, 0.5f}, {16, 0}, {-32, 0});
    auto* follow = screen->AddComponent<ProductTitle>();
    follow->shownProduct = wiring.shownProduct;
    follow->title = title;
    follow->plate = plateRect;
    follow->plateImage = plateImage;

    // Preset views, below the name.
    const char* const views[] = {"Trois-quarts", "Face", "Côté"};
    std::vector<Button*> viewButtons;
    for (int i = 0; i < 3; ++i) {
        Button* view = Kit::AddButton(screen, views[i], {0, 1}, {56 + 110 + static_cast<float>(i) * 236, -160}, {220, 72},
                                      Look::kSecondaryButton);
        // Wiring.
        view->onClick.AddPersistentListener([setView = wiring.setView, i] {
            if (setView) setView(i);
        });
        viewButtons.push_back(view);
    }
    viewButtons.push_back(AddTurntableButton(screen, {56 + 110 + 3 * 236, -160}, {220, 72}));
    Kit::SameCaptionSize({viewButtons[0], viewButtons[1], viewButtons[2], viewButtons[3]});

    // The configuration menu is built into this container (it takes the right side above the bar).
    menuSlot = Kit::Fill("Menu", screen);

    SceneObject* bar = Kit::BottomBar(screen);
    const Vector2 size{Look::kButtonWidth, Look::kButtonHeight};
    Button* back = Kit::AddButton(bar, "Retour", {0.5f, 0.5f}, Kit::BarSlot(0, 2), size, Look::kSecondaryButton);
    Button* add = Kit::AddButton(bar, "Ajouter au projet", {0.5f, 0.5f}, Kit::BarSlot(1, 2), size, Look::kButton);

    Kit::SameCaptionSize({back, add});
    // The product is framed left of the menu and above the bar.
    auto* freeArea = screen->AddComponent<FreeViewArea>();
    freeArea->rightContainers.push_back(menuSlot);
    freeArea->bottom.push_back(bar);

    // Wiring.
    back->onClick.AddPersistentListener([] {
        if (!Configurator::UserInterface::instance->BackOneLevel())
            Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kCatalogue);
    });
    add->onClick.AddPersistentListener([wiring] { AddToProject(wiring); });
    return screen;
}

}  // namespace App
