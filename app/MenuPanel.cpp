/*
 * Builds the configuration panel beside the product and wires it to the menu, the catalogue and
 * the product's selections. The menu object holds the state and speaks through events: it asks for
 * rows as SQL, the query component answers, and the menu then fills the root or the level list. A
 * picked entry goes back to the menu, which moves a level deeper or reports a selection to apply.
 * Objects are created first and listeners added afterwards, because the listeners capture plain
 * pointers to them. Each new product restarts the menu at its root.
 */
#include "MenuPanel.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Look.h"
#include "ProductLoader.h"
#include "catalogue/ColorLink.h"
#include "catalogue/DatabaseQuery.h"
#include "catalogue/LinkedText.h"
#include "catalogue/LinkedUIManager.h"
#include "catalogue/TranslationManager.h"
#include "menu/ActiveElements.h"
#include "menu/ConfigDatabaseResults.h"
#include "menu/DatabaseResultsManager.h"
#include "menu/DisplayHierarchy.h"
#include "menu/DynamicButtonHandler.h"
#include "menu/MenuLookups.h"
#include "menu/ToggleGroupExtended.h"
#include "placement/ElementHandle.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StackLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "product/ChangeConfiguration.h"
#include "product/Product.h"
#include "screens/BackAnswer.h"
#include "screens/DialogFrame.h"
#include "screens/Kit.h"

namespace App {

using namespace Engine;
using Quorvel::DynamicParameters::StringParameters;
using Rows = std::vector<StringParameters>;

namespace {

constexpr const char* kLanguageKey = "language";

// The panel's own texts in the two interface languages.
struct PanelTexts {
    const char* title;
    const char* back;
    const char* soon;
    const char* question;
    const char* correct;
    const char* revert;
    // The caption of the language button: the language a press leads to, so "EN" while the panel
    // is in French.
    const char* otherLanguage;
};
constexpr PanelTexts kFrench{"Configuration", "‹ Retour", "Bientôt", "Certaines options ne sont plus compatibles avec ce choix.",
                             "Corriger automatiquement", "Annuler mon choix", "EN"};
constexpr PanelTexts kEnglish{"Configuration", "‹ Back", "Soon", "Some options no longer fit this choice.", "Correct automatically",
                              "Revert my choice", "FR"};
// Any active language other than "EN" shows the French texts. The answer can change between calls,
// so captions already on screen need the relabelling at the end of Build.
const PanelTexts& Texts() { return Quorvel::TranslationManager::ActiveLanguage() == "EN" ? kEnglish : kFrench; }

// Until the catalogue's styles have been read, the caller's fallback colour is used.
Color Style(const std::string& id, const char* which, Color fallback) {
    return LinkedUIManager::isInitialized ? LinkedUIManager::ColorPropertiesRequest(id).GetByID(which) : fallback;
}

// How a catalogue button looks for its availability: the catalogue's "bouton" style when it can
// be picked, "indisponible" greyed when it cannot, and the "bientot" badge when it comes soon.
class AvailabilityLook : public ComponentOf<AvailabilityLook> {
public:
    Ref<Image> background;
    Ref<Text> caption;
    Ref<Toggle> toggle;
    Ref<SceneObject> badge;

    // The three answers to the handler's availability events, as style, pickable and soon. An
    // entry that comes soon looks like an unavailable one and cannot be picked; it differs by its
    // badge.
    void Available() { Set("bouton", true, false); }
    void Soon() { Set("indisponible", false, true); }
    void Unavailable() { Set("indisponible", false, false); }

protected:
    // Entries are copies of a template. The references have to be moved to the copy's own parts,
    // or each copy would recolour and lock the template instead of itself.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(background);
        map.Remap(caption);
        map.Remap(toggle);
        map.Remap(badge);
    }

private:
    void Set(const std::string& style, bool pickable, bool soon) {
        // A button that shows only its picture (a drawing of a form) sits on a light plate, so
        // that dark drawings read.
        const Text* text = caption.Get();
        // A hidden caption object marks a button that shows its picture alone. The light plate is
        // used just while the entry can be picked; otherwise the "indisponible" style applies to
        // it as well.
        const bool pictureOnly = text && !text->GetObject()->activeSelf();
        if (Image* image = background.Get())
            image->color = pictureOnly && pickable ? Color(0.92f, 0.94f, 0.96f, 1.0f)
                                                   : Style(style, "imgColor", pickable ? Look::kButton : Color(0.8f, 0.82f, 0.85f, 0.6f));
        if (Text* text = caption.Get()) text->color = Style(style, "txtColor", pickable ? Look::kButtonText : Color(0.52f, 0.55f, 0.59f, 1));
        // This is what really blocks the choice: a toggle that is not interactable takes no press,
        // whatever its colours.
        if (Toggle* target = toggle.Get()) target->SetInteractable(pickable);
        if (SceneObject* mark = badge.Get()) mark->SetActive(soon);
    }
};

using Kit::Place;

// A rectangle from the parent's top-left corner: x to the right, y downwards.
RectTransform* PlaceTopLeft(SceneObject* object, float x, float y, float width, float height) {
    // Interface coordinates grow upwards, so y is negated: 180 units below the top edge becomes
    // -180 from the top-left anchor.
    return Place(object, {0, 1}, {0, 1}, {0, 1}, {x, -y}, {width, height});
}

// The anchors span the whole parent and the size added to them is zero, so the object follows the
// parent's size.
void Fill(SceneObject* object) { Place(object, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

Text* AddText(SceneObject* parent, const std::string& name, const std::string& content, float size, TextAnchor alignment,
              const std::string& sizeStyle = "") {
    SceneObject* object = CreateObject(name, parent);
    Fill(object);
    auto* text = object->AddComponent<Text>();
    text->text = content;
    text->fontSize = size;
    text->color = Look::kButtonText;
    text->alignment = alignment;
    // Captions let presses through to the button behind them.
    text->raycastTarget = false;
    // A text with a style name gets a LinkedText, which ties it to that catalogue text style; the
    // others keep the size given here.
    if (!sizeStyle.empty()) {
        auto* linked = object->AddComponent<LinkedText>();
        linked->useTextLink = true;
        linked->textLinkID = sizeStyle;
    }
    return text;
}

Button* AddButton(SceneObject* parent, const std::string& name, const std::string& caption, float x, float y, float width, float height,
                  Text** label = nullptr) {
    SceneObject* object = CreateObject(name, parent);
    PlaceTopLeft(object, x, y, width, height);
    auto* image = object->AddComponent<Image>();
    image->color = Look::kButton;
    object->AddComponent<ColorLink>()->uiColors = {{"bouton", ColorLink::UIType::Image, ColorLink::ColorField::color, Color::White()}};
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    Text* text = AddText(object, "Text", caption, 26.0f, TextAnchor::MiddleCenter);
    // The optional label gives the caller the caption, so that a language change can rewrite it
    // later.
    if (label) *label = text;
    return button;
}

// Entry (the catalogue button) > Button (its toggle; Selected shows while it is on) > Picture,
// Text, Soon badge. Inactive: copies are made of it.
DynamicButtonHandler* MakeEntryTemplate(SceneObject* grid, const std::string& display) {
    SceneObject* entry = CreateObject("Entry template", grid);
    entry->SetActive(false);
    Place(entry, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {MenuPanel::kCellWidth, MenuPanel::kCellHeight});
    auto* handler = entry->AddComponent<DynamicButtonHandler>();
    handler->parameterToDisplay = display;
    handler->onlySendParametersOnActive = true;

    SceneObject* buttonObject = CreateObject("Button", entry);
    Fill(buttonObject);
    auto* background = buttonObject->AddComponent<Image>();
    background->color = Look::kButton;
    auto* toggle = buttonObject->AddComponent<Toggle>();
    toggle->targetGraphic = Ref<Graphic>(background);
    // The start of a choice: the toggle calls the handler, whose onSendParameters event is
    // connected to the menu in Build.
    toggle->onValueChanged.AddPersistentListener(handler, &DynamicButtonHandler::SendParameters);

    // The picked entry gets a bright frame in the catalogue's "boutonActif" colour; its caption
    // stays on the button's own colour, where white reads (on "boutonActif" itself it would not).
    SceneObject* selected = CreateObject("Selected", buttonObject);
    Fill(selected);
    auto* mark = selected->AddComponent<Image>();
    mark->color = Color(0.0f, 0.55f, 0.73f, 1.0f);
    // A sliced sprite without its centre draws a border alone, so the entry's picture and caption
    // stay visible inside the frame. As the toggle's graphic it appears while the toggle is on.
    mark->sprite = Kit::FrameSprite(7);
    mark->type = ImageType::Sliced;
    mark->fillCenter = false;
    mark->raycastTarget = false;
    selected->AddComponent<ColorLink>()->uiColors = {{"boutonActif", ColorLink::UIType::Image, ColorLink::ColorField::color, Color::White()}};
    toggle->graphic = Ref<Graphic>(mark);

    SceneObject* pictureObject = CreateObject("Picture", buttonObject);
    Fill(pictureObject);
    auto* picture = pictureObject->AddComponent<Image>();
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    handler->image = picture;

    Text* caption = AddText(buttonObject, "Text", "", 24.0f, TextAnchor::MiddleCenter, "menu");
    caption->horizontalOverflow = HorizontalWrapMode::Wrap;
    handler->textfield = caption;
    // Over the swatch, which may reach the button's edge.
    selected->SetAsLastSibling();

    // The name "Soon" under "Button", and the text being this object's first child, are relied on
    // by the relabelling in Build, which finds the badge by that path.
    SceneObject* badge = CreateObject("Soon", buttonObject);
    // Over the swatch's corner, clear of the caption.
    Place(badge, {0, 1}, {0, 1}, {0, 1}, {4, -4}, {104, 34});
    auto* badgeImage = badge->AddComponent<Image>();
    badgeImage->color = Color(1.0f, 0.76f, 0.03f, 1.0f);
    badgeImage->raycastTarget = false;
    badge->AddComponent<ColorLink>()->uiColors = {{"bientot", ColorLink::UIType::Image, ColorLink::ColorField::color, Color::White()}};
    Text* soon = AddText(badge, "Text", Texts().soon, Look::kLeastFontSize, TextAnchor::MiddleCenter);
    soon->color = Look::kTitle;
    // Hidden until the handler reports the entry as coming soon.
    badge->SetActive(false);

    auto* look = entry->AddComponent<AvailabilityLook>();
    look->background = background;
    look->caption = caption;
    look->toggle = toggle;
    look->badge = badge;
    // The handler decides on availability and the look merely shows it, so the two are tied by
    // these three events alone.
    handler->onAvailable.AddPersistentListener(look, &AvailabilityLook::Available);
    handler->onAvailableSoon.AddPersistentListener(look, &AvailabilityLook::Soon);
    handler->onUnavailable.AddPersistentListener(look, &AvailabilityLook::Unavailable);
    return handler;
}

DatabaseResultsManager* MakeList(SceneObject* panel, const std::string& name, const std::string& display) {
    SceneObject* object = CreateObject(name, panel);
    // Root and level lists take the same rectangle, since one of them is shown at a time. It ends
    // at 180 + 670 = 850, which leaves 15 units above the page buttons at 865.
    PlaceTopLeft(object, 12, 180, 576, 670);
    auto* grid = object->AddComponent<GridLayoutGroup>();
    grid->cellSize = Vector2(MenuPanel::kCellWidth, MenuPanel::kCellHeight);
    grid->spacing = Vector2(12, 16);
    auto* group = object->AddComponent<ToggleGroupExtended>();
    group->selectionField = SelectionField::DynamicButtonHandler;
    auto* list = object->AddComponent<DatabaseResultsManager>();
    list->autoNumberOfElements = true;
    // The template is a child of the grid it serves and is inactive, so it is not itself shown as
    // an entry.
    list->buttonTemplate = MakeEntryTemplate(object, display);
    list->grid = grid;
    list->toggleGroupExtended = group;
    list->groupItemsForID = display;
    list->checkIfElementIsActive = true;
    return list;
}

// Climbs from the object itself to the nearest one with a Canvas; without any, the starting object
// is returned, so the result is null only for a null input.
SceneObject* CanvasOf(SceneObject* object) {
    for (SceneObject* at = object; at; at = at->GetParent())
        if (at->GetComponent<Canvas>()) return at;
    return object;
}

// The zones of the product being worked on: the current handle's, else the product shown last.
std::vector<std::string> ZonesOf(const Ref<SceneObject>& shown) {
    // The handle's product wins when there is one. With neither product, or without a Product
    // component in it, the zone list is empty.
    SceneObject* product = nullptr;
    if (Configurator::ElementHandle* handle = Configurator::ElementHandle::current.Get()) product = handle->activeProduct.Get();
    if (!product) product = shown.Get();
    const auto* component = product ? product->GetComponentInChildren<Configuration::Product>(true) : nullptr;
    return component ? component->GetZones(false) : std::vector<std::string>();
}

}  // namespace

MenuPanel MenuPanel::Build(const MenuPanelWiring& wiring) {
    MenuPanel result;
    SceneObject* canvas = CanvasOf(wiring.parent);

    // The menu itself lives outside the panel, so that closing the panel keeps its product lines.
    SceneObject* menuObject = CreateObject("Configuration menu");
    // The translation manager and the language come before any caption is made, because Texts()
    // picks its set by the active language. Without a stored preference the panel starts in
    // French.
    menuObject->AddComponent<Quorvel::TranslationManager>();
    result.menu = menuObject->AddComponent<ConfigDatabaseResults>();
    Quorvel::TranslationManager::SetLanguage(Preferences::GetString(kLanguageKey, "FR"));

    SceneObject* panel = CreateObject("Configuration panel", wiring.parent);
    result.panel = panel;
    // Fixed to the right edge, over the full height less the bottom bar. At a parent height of
    // 1080 the panel is 1080 - 128 = 952 high and starts 128 above the bottom, so the page
    // buttons, ending at 930, still fit.
    Place(panel, {1, 0}, {1, 1}, {1, 0}, {0, Look::kBarHeight}, {kWidth, -Look::kBarHeight});
    // Opaque, so that nothing drawn before it shows through.
    panel->AddComponent<Image>()->color = Color(0.97f, 0.97f, 0.98f, 1.0f);
    // The catalogue's styles: read here unless the screens above read them already (one reader,
    // so that no style is asked of one that has not read them yet).
    if (!wiring.parent->GetComponentInParent<LinkedUIManager>(true)) panel->AddComponent<LinkedUIManager>();

    SceneObject* header = CreateObject("Header", panel);
    Place(header, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80});
    header->AddComponent<Image>()->color = Look::kButton;
    header->AddComponent<ColorLink>()->uiColors = {{"bandeau", ColorLink::UIType::Image, ColorLink::ColorField::color, Color::White()}};
    SceneObject* titleObject = CreateObject("Title", header);
    Place(titleObject, {0, 0}, {1, 1}, {0, 0.5f}, {24, 0}, {-170, 0});
    Text* title = AddText(titleObject, "Text", Texts().title, 34.0f, TextAnchor::MiddleLeft, "titre");
    Text* languageLabel = nullptr;
    Button* language = AddButton(header, "Language", Texts().otherLanguage, 460, 10, 120, 60, &languageLabel);

    Text* backLabel = nullptr;
    Button* back = AddButton(panel, "Back", Texts().back, 15, 90, 140, 70, &backLabel);
    SceneObject* crumbs = CreateObject("Path", panel);
    PlaceTopLeft(crumbs, 170, 90, 415, 70);
    auto* stack = crumbs->AddComponent<StackLayoutGroup>();
    stack->direction = StackDirection::Horizontal;
    stack->spacing = 8;
    result.path = crumbs->AddComponent<DisplayHierarchy>();
    result.path->levelController = result.menu;
    // The template of one path button, kept out of the path's own children.
    SceneObject* crumbTemplate = AddButton(panel, "Path template", "", 0, 0, 130, 70)->GetObject();
    // The first child is the caption that AddButton made; a different child order there would
    // break this line.
    crumbTemplate->GetChild(0)->GetComponent<Text>()->fontSize = Look::kLeastFontSize;
    crumbTemplate->SetActive(false);
    result.path->refGUI = crumbTemplate;

    result.rootList = MakeList(panel, "Root entries", "NIV0");
    result.levelList = MakeList(panel, "Level entries", "NIV1");
    // The menu starts at its root, so the level list waits hidden. NIV1 is its first display field
    // and is replaced when the menu reports another id.
    result.levelList->GetObject()->SetActive(false);

    Button* previous = AddButton(panel, "Previous page", "‹", 20, 865, 100, 65);
    SceneObject* pageObject = CreateObject("Page", panel);
    PlaceTopLeft(pageObject, 130, 865, 340, 65);
    Text* page = AddText(pageObject, "Text", "", 26.0f, TextAnchor::MiddleCenter);
    page->color = Look::kTitle;
    Button* next = AddButton(panel, "Next page", "›", 480, 865, 100, 65);

    // The compatibility dialog, over everything and modal, in the look of the other dialogs.
    SceneObject* box = nullptr;
    // Hung on the canvas and not on the panel, so that closing the panel does not hide an open
    // question and the dialog can cover the whole screen.
    SceneObject* dialog = DialogFrame(canvas, "Compatibility dialog", {1000, 420}, box);
    result.dialog = dialog;
    Text* question = Kit::Caption(box, Texts().question, 36, Look::kTitle, TextAnchor::MiddleCenter, true, {0, 1}, {1, 1}, {0.5f, 1},
                                  {0, -36}, {-80, 190});
    question->horizontalOverflow = HorizontalWrapMode::Wrap;
    const Vector2 answerSize{440, Look::kButtonHeight};
    // Sized for the French captions, the longer ones, whichever language shows first.
    Button* correct = Kit::AddButton(box, kFrench.correct, {0.5f, 0}, {-235, 90}, answerSize, Look::kButton);
    Button* revert = Kit::AddButton(box, kFrench.revert, {0.5f, 0}, {235, 90}, answerSize, Look::kSecondaryButton);
    Kit::SameCaptionSize({correct, revert});
    Text* correctLabel = correct->GetObject()->GetComponentInChildren<Text>(true);
    Text* revertLabel = revert->GetObject()->GetComponentInChildren<Text>(true);
    // The shown language replaces the French captions only after SameCaptionSize has measured with
    // them.
    correctLabel->text = Texts().correct;
    revertLabel->text = Texts().revert;
    // Back keeps the product as it was before the choice.
    dialog->AddComponent<BackAnswer>()->answer = revert;
    dialog->SetActive(false);

    // Wiring.
    ConfigDatabaseResults* menu = result.menu;
    DatabaseResultsManager* rootList = result.rootList;
    DatabaseResultsManager* levelList = result.levelList;
    DisplayHierarchy* path = result.path;
    Configuration::ChangeConfiguration* selections = wiring.selections;
    // Shared by the zone lookup and the product listener below, both of which outlive this
    // function. The listener writes the product shown last and the lookup reads it at the time of
    // the call.
    auto shown = std::make_shared<Ref<SceneObject>>();
    menu->availableZones = [shown] { return ZonesOf(*shown); };
    // The menu's rows come from the catalogue through a query component.
    auto* query = menu->GetObject()->AddComponent<Quorvel::Database::DatabaseQuery>();
    // The menu sends SQL, and the rows come back through onContentChanged. A query that throws is
    // logged here and goes no further, so the menu gets no rows from it and the app keeps running.
    menu->onMenuCommandUpdate.AddPersistentListener([query](const std::string& sql) {
        try {
            query->GetItems(sql);
        } catch (const std::exception& error) {
            Log::Error(std::string("Menu rows cannot be read: ") + error.what());
        }
    });
    query->onContentChanged.AddPersistentListener([menu](Rows& rows) { menu->SetUpdateFromDB(rows); });

    auto showList = [rootList, levelList, page](DatabaseResultsManager* list, const Rows& rows) {
        // The list has to be active before its results arrive, because the page listener below
        // ignores the text of an inactive list. Hiding the other one first keeps the two from
        // showing in the same place.
        DatabaseResultsManager* other = list == rootList ? levelList : rootList;
        other->GetObject()->SetActive(false);
        list->GetObject()->SetActive(true);
        // Drawn anew, so that an entry picked before can be picked again.
        list->Reset();
        list->UpdateResults(rows);
        (void)page;
    };
    menu->onRootMenuUpdate.AddPersistentListener([showList, rootList](Rows& rows) { showList(rootList, rows); });
    menu->onMenuIDChange.AddPersistentListener([levelList](const std::string& id) { levelList->SetTemplateDisplayType(id); });
    menu->onMenuContentUpdate.AddPersistentListener([showList, levelList](Rows& rows) { showList(levelList, rows); });
    menu->onHierarchyChange.AddPersistentListener([path](std::vector<std::string>& hierarchy) { path->SetHierarchy(hierarchy); });
    // The marker of active entries is optional; without an instance the id is dropped.
    menu->onActiveReferenceID.AddPersistentListener([](const std::string& id) {
        if (ActiveElements* active = ActiveElements::instance.Get()) active->SetActiveContentID(id);
    });
    // Listeners are set on the templates, before any entry is made from them. A root entry
    // restarts the menu at the NIV0 value of its first row; an empty send is ignored.
    rootList->buttonTemplate->onSendParameters.AddPersistentListener([menu](Rows& rows) {
        if (!rows.empty()) menu->ResetLevel(rows.front().GetByID("NIV0"));
    });
    // NextLevel is given a copy of the rows, so the event's own rows stay with the sender while
    // the menu moves on and the lists are redrawn.
    levelList->buttonTemplate->onSendParameters.AddPersistentListener([menu](Rows& rows) { menu->NextLevel(Rows(rows)); });
    // Both lists share one page text, so a list may write to it only while it is the one shown.
    for (DatabaseResultsManager* list : {rootList, levelList})
        list->onPageChange.AddPersistentListener([page, list](const std::string& text) {
            if (list->GetObject()->activeSelf()) page->text = text;
        });
    // Worked out at each press, as the shown list changes while the user moves through the levels.
    auto shownList = [rootList, levelList] { return levelList->GetObject()->activeSelf() ? levelList : rootList; };
    previous->onClick.AddPersistentListener([shownList] { shownList()->ShowNextBatch(false); });
    next->onClick.AddPersistentListener([shownList] { shownList()->ShowNextBatch(true); });
    back->onClick.AddPersistentListener([menu] { menu->BackOneLevel(); });

    // Without a selections object the menu can still be browsed, but choices and defaults are not
    // applied to a product.
    if (selections) {
        menu->onSelectedItem.AddPersistentListener([menu, selections](const std::string& id, const std::string& value) {
            // The choice is applied first and checked afterwards. If it does not fit, the menu
            // asks through onAutoCorrectRequest and the dialog offers to correct the rest or take
            // the choice back.
            selections->ApplySelection(id, value);
            menu->CheckPreviouslyAppliedItemsForCompatibility(id, value);
        });
        // The catalogue's defaults complete what the product has not recorded yet; the menu
        // records what is in force as its own choices, so that a refused choice can go back.
        menu->onDefaultConfiguration.AddPersistentListener([menu, selections](StringParameters& defaults) {
            // The loop walks a copy, so that applying a default cannot change the list under it.
            const StringParameters given = defaults;
            for (std::size_t i = 0; i < given.idList.size(); ++i) {
                const std::string& id = given.idList[i];
                const auto recorded = selections->selectedParameterList.GetByID(id);
                // A recorded choice wins over the default. If "coloris" is recorded as A and the
                // default is B, the menu registers A and the product is left alone. With nothing
                // recorded, or an empty record, B is registered in the menu and then applied to
                // the product.
                if (recorded && !recorded->empty()) {
                    menu->selectedParameterList.Register(id, recorded->front(), true);
                    continue;
                }
                menu->selectedParameterList.Register(id, given.valuesList[i], true);
                selections->ApplySelection(id, given.valuesList[i]);
            }
        });
    }
    menu->onAutoCorrectRequest.AddPersistentListener([dialog](const std::string&) {
        // Last among its siblings means drawn on top, also over the panel, which moves itself to
        // the end when it is toggled.
        dialog->SetAsLastSibling();
        dialog->SetActive(true);
    });
    correct->onClick.AddPersistentListener([dialog, menu] {
        // Closed before the correction runs, so that a further request raised by it can open the
        // dialog again without being hidden straight after.
        dialog->SetActive(false);
        menu->ApplyAutoCorrectiveMeasuresForValidConfiguration();
    });
    revert->onClick.AddPersistentListener([dialog, menu] {
        // The same order as for the correction: close first, then let the menu go back to its last
        // valid state.
        dialog->SetActive(false);
        menu->RevertToValidConfiguration();
    });

    // Each product shown brings its lines, a new root and its defaults.
    if (wiring.products) {
        // The handler set earlier is kept and called first, so the panel adds to what others do
        // with a new product and does not replace it.
        auto before = std::move(wiring.products->onProductShown);
        wiring.products->onProductShown = [before, menu, shown](SceneObject& content) {
            if (before) before(content);
            *shown = &content;
            const auto* product = content.GetComponentInChildren<Configuration::Product>(true);
            const std::string modele = product ? product->modele : std::string();
            Log::Info("Menu - product lines of " + modele);
            // The lines have to be in place before InitView draws the root from them. Clearing
            // defaultConfigSet in between lets the defaults be sent again for this product;
            // otherwise they would count as done since the previous one. Content without a Product
            // component is looked up with an empty modele.
            menu->SetDBResults(Quorvel::Menu::MenuLookups::ProductLines(modele));
            menu->defaultConfigSet = false;
            menu->InitView();
        };
    }

    // The language switch: captions, the panel's texts and the choice kept for the next start.
    auto relabel = [title, languageLabel, backLabel, question, correctLabel, revertLabel, rootList, levelList] {
        const PanelTexts& texts = Texts();
        title->text = texts.title;
        languageLabel->text = texts.otherLanguage;
        backLabel->text = texts.back;
        question->text = texts.question;
        correctLabel->text = texts.correct;
        revertLabel->text = texts.revert;
        const auto setBadge = [&texts](DynamicButtonHandler* button) {
            // Follows the object names given in MakeEntryTemplate; a renamed part would leave the
            // badge in the old language without any error.
            if (SceneObject* badge = button->GetObject()->Find("Button/Soon"))
                if (Text* text = badge->GetChild(0)->GetComponent<Text>()) text->text = texts.soon;
        };
        for (DatabaseResultsManager* list : {rootList, levelList}) {
            // The template too, for the buttons made from it later.
            if (DynamicButtonHandler* prototype = list->buttonTemplate.Get()) setBadge(prototype);
            // A handle may no longer point to a button, so empty ones are passed over. The
            // captions come from the catalogue and are redrawn by the button itself, whereas the
            // badge text belongs to the panel.
            for (const auto& handle : list->activeButtons)
                if (DynamicButtonHandler* button = handle.Get()) {
                    button->UpdateButtonDisplay();
                    setBadge(button);
                }
        }
    };
    language->onClick.AddPersistentListener([relabel] {
        // The language must be switched before relabel runs, since relabel reads its texts through
        // the active language. The preference stored here is the one Build reads at the next
        // start.
        const std::string next = Quorvel::TranslationManager::ActiveLanguage() == "EN" ? "FR" : "EN";
        Quorvel::TranslationManager::SetLanguage(next);
        Preferences::SetString(kLanguageKey, next);
        relabel();
    });

    // With a toggle button the panel starts closed and each press flips it. Without one it stays
    // open from the start, and nothing here closes it.
    if (wiring.toggleButton) {
        panel->SetActive(false);
        wiring.toggleButton->onClick.AddPersistentListener([panel] {
            panel->SetActive(!panel->activeSelf());
            // Over the tools shown beside the product.
            panel->SetAsLastSibling();
            Log::Info(std::string("Configuration panel ") + (panel->activeSelf() ? "opened" : "closed"));
        });
    }
    return result;
}

}  // namespace App
