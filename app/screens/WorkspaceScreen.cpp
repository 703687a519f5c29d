// Projet (the workspace): the project's name, the list of its products (tap one to pick it; the
// picked entry lights up; its eye, "Masquer" / "Afficher", hides or shows the product, kept in the
// project file when it is saved) with "Modifier", "Dupliquer" and "Supprimer" for the picked one,
// the placement tools on the right, and the bar with "Catalogue", "Enregistrer", "Capture" and
// "Accueil".
#include <optional>
#include <string>
#include <vector>

#include "Look.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "catalogue/GlobalDatabase.h"
#include "catalogue/MenuLanguage.h"
#include "product/ConfigurationData.h"
#include "placement/ElementHandle.h"
#include "placement/ElementSelector.h"
#include "project/ElementManager.h"
#include "project/ProjectManager.h"
#include "screens/FreeViewArea.h"
#include "screens/Kit.h"
#include "screens/ProductNames.h"
#include "screens/Screens.h"
#include "ui/MessageDialog.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;
using Configurator::ElementManager;

namespace {

constexpr float kListWidth = 560.0f;
constexpr float kEntryHeight = 84.0f;
constexpr int kEntriesShown = 4;

// The element list: one entry per product of the open project, and the actions on the picked one.
// A deleted element leaves the scene through the project scene, which follows the element set.
class ElementList : public ComponentOf<ElementList> {
public:
    Ref<SceneObject> entries;
    Ref<Text> title;
    Ref<SceneObject> actions;
    std::function<void(const std::string&)> showProduct;
    std::function<std::optional<bool>(const std::string&)> elementVisible;
    std::function<void(const std::string&, bool)> setElementVisible;
    std::string picked;

    void Refresh() {
        if (title && Configurator::ProjectManager::instance) title->text = Configurator::ProjectManager::instance->activeProject;
        SceneObject* list = entries.Get();
        if (!list) return;
        // The old entries leave the list at once (their destruction waits for the frame's end),
        // so that a list refreshed twice in a frame never shows an entry twice.
        for (int i = list->GetChildCount() - 1; i >= 0; --i) {
            SceneObject* old = list->GetChild(i);
            old->SetActive(false);
            old->SetParent(nullptr, false);
            Destroy(old);
        }
        const ElementManager* elements = ElementManager::instance;
        const auto* saved = elements ? &elements->savedElements.elementList : nullptr;
        bool pickedFound = false;
        if (!saved || saved->empty()) {
            Kit::Caption(list, "Aucun produit : ajoutez-en un depuis le catalogue.", 26, Look::kMuted, TextAnchor::UpperLeft, false,
                         {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 80});
        } else {
            for (std::size_t i = 0; i < saved->size() && i < kEntriesShown; ++i) {
                const auto& element = (*saved)[i];
                pickedFound = pickedFound || element.configID == picked;
                AddEntry(list, element.configID, element.productReference, static_cast<int>(i));
            }
        }
        if (!pickedFound) picked.clear();
        if (actions) actions->SetActive(!picked.empty());
    }

protected:
    void OnEnable() override { Refresh(); }
    // The list follows the open project and its saved elements, whoever changed them in this
    // frame, and names them once the catalogue is open.
    void LateUpdate() override {
        std::string signature = Configurator::ProjectManager::instance ? Configurator::ProjectManager::instance->activeProject : "";
        signature += Database::Connection() ? "+" : "-";
        signature += MenuLanguage::activeLanguage;  // the products' names follow the language
        if (const ElementManager* elements = ElementManager::instance)
            for (const auto& element : elements->savedElements.elementList) signature += "|" + element.configID + Eye(element.configID);
        if (signature == signature_) return;
        signature_ = signature;
        Refresh();
    }

private:
    std::string signature_;

    // "+" shown, "-" hidden, "" not in the scene.
    std::string Eye(const std::string& id) const {
        const auto visible = elementVisible ? elementVisible(id) : std::nullopt;
        return visible ? (*visible ? "+" : "-") : "";
    }

    void AddEntry(SceneObject* list, const std::string& id, const std::string& reference, int index) {
        SceneObject* entry = CreateObject(id, list);
        Kit::Place(entry, {0, 1}, {1, 1}, {0.5f, 1}, {0, -static_cast<float>(index) * (kEntryHeight + 10)}, {0, kEntryHeight});
        auto* background = Kit::Backdrop(entry, id == picked ? Look::kCardSelected : Look::kCard);
        background->sprite = Kit::RoundedSprite(static_cast<int>(kListWidth - 40), static_cast<int>(kEntryHeight), 12.0f);
        auto* button = entry->AddComponent<Button>();
        button->targetGraphic = Ref<Graphic>(background);
        const std::string keyword = KeywordOfReference(reference);
        const std::string name = std::to_string(index + 1) + ". " + (keyword.empty() ? reference : ProductName(keyword));
        const auto visible = elementVisible ? elementVisible(id) : std::nullopt;
        Kit::Caption(entry, name, 28, visible && !*visible ? Look::kMuted : Look::kTitle, TextAnchor::MiddleLeft, true, {0, 0}, {1, 1},
                     {0, 0.5f}, {20, 0}, {-200, 0});
        Ref<ElementList> self(this);
        // The eye of a product the scene holds, inside a part named as the entry reads, so that
        // a script names it "2. Portail battant Lisse > Masquer".
        if (visible) {
            SceneObject* eyePart = CreateObject(name, entry);
            Kit::Place(eyePart, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            Button* eye = Kit::AddButton(eyePart, *visible ? "Masquer" : "Afficher", {1, 0.5f}, {-86, 0}, {156, 64},
                                         *visible ? Look::kSecondaryButton : Look::kButton);
            // Wiring.
            eye->onClick.AddPersistentListener([self, id, show = !*visible] {
                if (!self || !self->setElementVisible) return;
                Log::Info(std::string("Element list - ") + (show ? "showing " : "hiding ") + id);
                self->setElementVisible(id, show);
                self->Refresh();
            });
        }
        // Wiring.
        button->onClick.AddPersistentListener([self, id] {
            if (!self) return;
            self->picked = self->picked == id ? std::string() : id;
            Log::Info("Element list - picked " + (self->picked.empty() ? std::string("none") : self->picked));
            self->Refresh();
        });
    }
};

// The handle of a picked element: parked elements' handles are named by their id; the product
// being configured stands in the main handle, named otherwise.
std::vector<Configurator::ElementHandle*> HandlesOf(const std::string& picked) {
    std::vector<Configurator::ElementHandle*> found;
    if (picked.empty()) return found;
    const auto handles = FindObjectsOfType<Configurator::ElementHandle>();
    for (Configurator::ElementHandle* handle : handles)
        if (handle->GetObject()->name == picked) found.push_back(handle);
    const auto* configuration = Configuration::ConfigurationData::instance;
    if (!found.empty() || !configuration || !configuration->activeProduct || configuration->activeProduct->configID != picked) return found;
    const ElementManager* elements = ElementManager::instance;
    for (Configurator::ElementHandle* handle : handles) {
        bool named = false;
        if (elements)
            for (const auto& element : elements->savedElements.elementList) named = named || element.configID == handle->GetObject()->name;
        if (!named && handle->activeProduct) found.push_back(handle);
    }
    return found;
}

void SaveProject(const ScreensWiring& wiring) {
    ElementManager* elements = ElementManager::instance;
    if (!elements || !elements->IsOpen()) {
        Configurator::MessageDialog::ShowErrorMessage("Aucun projet n'est ouvert : ouvrez ou créez un projet d'abord.");
        return;
    }
    try {
        const std::size_t count = wiring.saveProject ? wiring.saveProject() : 0;
        Log::Info("Project " + elements->elementDirectory + " saved from the screen: " + std::to_string(count) + " elements to " +
                  elements->FilePath());
        Configurator::MessageDialog::Show("Projet enregistré", "Le projet « " + elements->elementDirectory + " » est enregistré.",
                                          nullptr);
    } catch (const std::exception& error) {
        Log::Error("Project not saved: " + std::string(error.what()));
        Configurator::MessageDialog::ShowErrorMessage("Le projet n'a pas pu être enregistré. Vérifiez la place libre sur l'appareil.");
    }
}

}  // namespace

SceneObject* BuildWorkspaceScreen(SceneObject* main, const ScreensWiring& wiring, Button*& captureButton) {
    SceneObject* screen = Kit::Fill(ScreenNames::kWorkspace, main);

    SceneObject* panel = CreateObject("Produits du projet", screen);
    const float height = 132.0f + kEntriesShown * (kEntryHeight + 10) + 290.0f;
    Kit::Place(panel, {0, 1}, {0, 1}, {0, 1}, {32, -32}, {kListWidth, height});
    Kit::Backdrop(panel, Look::kPanel)->sprite = Kit::RoundedSprite(static_cast<int>(kListWidth), static_cast<int>(height), 20.0f);
    Text* title = Kit::Caption(panel, "", 40, Look::kTitle, TextAnchor::UpperLeft, true, {0, 1}, {1, 1}, {0, 1}, {20, -18}, {-40, 56});
    Kit::Caption(panel, "Produits du projet", 28, Look::kMuted, TextAnchor::UpperLeft, false, {0, 1}, {1, 1}, {0, 1}, {20, -80},
                 {-40, 40});
    SceneObject* entries = CreateObject("Entrées", panel);
    Kit::Place(entries, {0, 1}, {1, 1}, {0.5f, 1}, {0, -132}, {-40, kEntriesShown * (kEntryHeight + 10)});

    SceneObject* actions = CreateObject("Actions", panel);
    Kit::Place(actions, {0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-40, 180});
    const Vector2 small{160, 76};
    Button* modify = Kit::AddButton(actions, "Modifier", {0.5f, 1}, {-170, -40}, small, Look::kButton);
    Button* clone = Kit::AddButton(actions, "Dupliquer", {0.5f, 1}, {0, -40}, small, Look::kButton);
    Button* remove = Kit::AddButton(actions, "Supprimer", {0.5f, 1}, {170, -40}, small, Look::kDanger);

    const Vector2 wide{250, 76};
    Button* reset = Kit::AddButton(actions, "Réinitialiser", {0.5f, 1}, {-130, -40}, wide, Look::kButton);
    Button* inverse = Kit::AddButton(actions, "Inverser le sens d'ouverture", {0.5f, 1}, {130, -40}, wide, Look::kButton);
    for (Button* lower : {modify, clone, remove}) lower->GetObject()->GetComponent<RectTransform>()->anchoredPosition.y = -126;
    Kit::SameCaptionSize({modify, clone, remove, reset, inverse});
    // Plays the opening of the picked product, or of every product when none is picked.
    Button* play = Kit::AddButton(panel, "Ouvrir / fermer", {0.5f, 0}, {0, 238}, {kListWidth - 40, 76}, Look::kButton);
    auto* list = panel->AddComponent<ElementList>();
    list->entries = entries;
    list->title = title;
    list->actions = actions;
    list->showProduct = wiring.showProduct;
    list->elementVisible = wiring.elementVisible;
    list->setElementVisible = wiring.setElementVisible;

    SceneObject* bar = Kit::BottomBar(screen);
    const Vector2 size{Look::kButtonWidth, Look::kButtonHeight};
    Button* add = Kit::AddButton(bar, "Catalogue", {0.5f, 0.5f}, Kit::BarSlot(0, 4), size, Look::kButton);
    Button* save = Kit::AddButton(bar, "Enregistrer", {0.5f, 0.5f}, Kit::BarSlot(1, 4), size, Look::kButton);
    captureButton = Kit::AddButton(bar, "Capture", {0.5f, 0.5f}, Kit::BarSlot(2, 4), size, Look::kButton);
    Button* home = Kit::AddButton(bar, "Accueil", {0.5f, 0.5f}, Kit::BarSlot(3, 4), size, Look::kSecondaryButton);

    // The products are framed beside the list and above the bar.
    auto* freeArea = screen->AddComponent<FreeViewArea>();
    freeArea->left.push_back(panel);
    freeArea->bottom.push_back(bar);

    // A tap on a product picks it, while this screen is shown.
    auto* selector = screen->AddComponent<Configurator::ElementSelector>();

    // Wiring.
    Ref<ElementList> shown(list);
    selector->onElementSelected.AddPersistentListener([shown](const std::string& handleName) {
        if (!shown) return;
        // Parked elements' handles are named by their id; the product being configured stands in
        // the main handle and is known by its record.
        std::string id = handleName;
        const ElementManager* elements = ElementManager::instance;
        bool saved = false;
        if (elements)
            for (const auto& element : elements->savedElements.elementList) saved = saved || element.configID == id;
        const auto* configuration = Configuration::ConfigurationData::instance;
        if (!saved && configuration && configuration->activeProduct) id = configuration->activeProduct->configID;
        Log::Info("Element list - tapped " + handleName + ": " + id);
        shown->picked = id;
        shown->Refresh();
    });
    add->onClick.AddPersistentListener([] { Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kCatalogue); });
    save->onClick.AddPersistentListener([wiring] { SaveProject(wiring); });
    if (wiring.requestCapture) captureButton->onClick.AddPersistentListener(wiring.requestCapture);
    home->onClick.AddPersistentListener([] { Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kHome); });
    modify->onClick.AddPersistentListener([shown, busy = wiring.busy] {
        ElementManager* elements = ElementManager::instance;
        if (!shown || !elements || shown->picked.empty()) return;
        // While a product loads the scene cannot hand another one over.
        if (busy && busy()) {
            Log::Info("Element list - " + shown->picked + " not edited: a product is loading");
            Configurator::MessageDialog::Show("Modifier", "Un produit est en cours de chargement : réessayez dans un instant.", nullptr);
            return;
        }
        // The element becomes the product configured (the scene rebuilds it first when it does
        // not hold it), and the configurator opens on it.
        Log::Info("Element list - editing " + shown->picked);
        // A hidden product is shown again to be configured.
        if (shown->elementVisible && shown->setElementVisible && shown->elementVisible(shown->picked) == false)
            shown->setElementVisible(shown->picked, true);
        elements->LoadElement(shown->picked);
        Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kConfigurator);
    });
    clone->onClick.AddPersistentListener([shown, showCopy = wiring.showCopy] {
        ElementManager* elements = ElementManager::instance;
        if (!shown || !elements || shown->picked.empty()) return;
        if (const auto copy = elements->CloneElement(shown->picked)) {
            Log::Info("Element " + shown->picked + " cloned as " + *copy);
            const std::string original = shown->picked;
            shown->picked = *copy;
            // The copy stands in the scene at once, beside the original.
            if (showCopy) showCopy(*copy, original);
        }
        shown->Refresh();
    });
    play->onClick.AddPersistentListener([shown] {
        const auto handles = HandlesOf(shown ? shown->picked : std::string());
        // Nothing picked: every product opens or closes.
        for (Configurator::ElementHandle* handle : handles.empty() ? FindObjectsOfType<Configurator::ElementHandle>() : handles)
            handle->PlayAnimation();
    });
    reset->onClick.AddPersistentListener([shown] {
        for (Configurator::ElementHandle* handle : HandlesOf(shown ? shown->picked : std::string())) handle->ResetState();
    });
    inverse->onClick.AddPersistentListener([shown] {
        for (Configurator::ElementHandle* handle : HandlesOf(shown ? shown->picked : std::string())) handle->InverseOpening();
    });
    remove->onClick.AddPersistentListener([shown] {
        ElementManager* elements = ElementManager::instance;
        if (!shown || !elements || shown->picked.empty()) return;
        // The manager asks first, through the confirmation dialog; the list follows its onDeleted.
        elements->DeleteElement(shown->picked);
    });
    return screen;
}

}  // namespace App
