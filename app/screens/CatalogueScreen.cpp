// Catalogue: the product types as a bar at the top, the products of the chosen type as cards
// (picture, name, short description); a card opens the configurator on its product. The last tab
// lists the colours: a colour card paints the customizable zones of the product shown and opens
// the configurator on it. Names follow the interface language. "Retour" goes back.
#include <algorithm>
#include <string>
#include <vector>

#include "Look.h"
#include "catalogue/ColorLink.h"
#include "catalogue/GlobalDatabase.h"
#include "catalogue/LinkedUIManager.h"
#include "catalogue/MenuLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "product/ContentManager.h"
#include "screens/DynamicUI.h"
#include "screens/Kit.h"
#include "screens/ProductNames.h"
#include "screens/Screens.h"
#include "ui/UserInterface.h"

namespace App {

using namespace Engine;

namespace {

constexpr float kTypeWidth = 212.0f;
constexpr float kTypeHeight = 104.0f;
constexpr float kCardWidth = 400.0f;
constexpr float kCardHeight = 470.0f;
// The product types in the catalogue's order, each with the listing of its products.
constexpr const char* kTypesQuery = "SELECT type FROM T_INDEX GROUP BY type ORDER BY MIN(rowid)";
// The tabs after the types, keyed "menu_" + value in the catalogue's interface rows.
constexpr const char* kTabsQuery = "SELECT 'couleurs' AS menu";
// Margin of the tabs' row at either side of the screen.
constexpr float kTypesRowMargin = 24.0f;
// Between rows of cards, and at the screen's right edge.
constexpr float kCardGap = 20.0f;

// Colour cards are narrower, wide enough for a colour's name in words of the catalogue
// ("signalisation").
constexpr float kSwatchWidth = 210.0f;
constexpr float kSwatchHeight = 290.0f;

// A card of the bar: picture, title and (for products) the short description; a tap runs its
// action and opens the configurator on what it made active or painted.
ModelButton* MakeCard(SceneObject* bar, bool product) {
    const Vector2 size = product ? Vector2{kCardWidth, kCardHeight} : Vector2{kSwatchWidth, kSwatchHeight};
    SceneObject* card = CreateObject(product ? "Produit" : "Coloris", bar);
    Kit::Place(card, {0, 1}, {0, 1}, {0, 1}, {0, 0}, size);
    auto* background = Kit::Backdrop(card, Look::kCard);
    background->sprite = Kit::RoundedSprite(static_cast<int>(size.x), static_cast<int>(size.y), product ? 18.0f : 12.0f);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(background);
    SceneObject* picture = CreateObject("Image", card);
    Kit::Place(picture, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, product ? 240.0f : 150.0f});
    auto* image = Kit::Backdrop(picture, Color(1, 1, 1, 1), false);
    image->preserveAspect = true;
    auto* model = card->AddComponent<ModelButton>();
    model->image = image;
    // Under a product's picture: the name on up to two lines, the short description on up to four.
    if (product)
        model->title = Kit::Caption(card, "", 28, Look::kTitle, TextAnchor::UpperCenter, true, {0, 0}, {1, 0}, {0.5f, 0}, {0, 134},
                                    {-24, 74});
    else
        model->title = Kit::Caption(card, "", Look::kLeastFontSize, Look::kTitle, TextAnchor::UpperCenter, false, {0, 0}, {1, 0},
                                    {0.5f, 0}, {0, 10}, {-12, 120});
    Text* description = product ? Kit::Caption(card, "", Look::kLeastFontSize, Look::kMuted, TextAnchor::UpperCenter, false, {0, 0},
                                                {1, 0}, {0.5f, 0}, {0, 12}, {-28, 118})
                                : nullptr;
    // Wiring.
    Ref<ModelButton> self(model);
    button->onClick.AddPersistentListener([self] {
        if (!self || !DynamicUI::instance) return;
        DynamicUI::instance->ButtonClicked(*self);
        const std::string& action = self->menuElement.action;
        const bool painted = action.rfind("SetSpriteAsTexture", 0) == 0 && Configuration::ContentManager::displayedContent;
        if (action.rfind("INSTANTIATE", 0) == 0 || painted)
            Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kConfigurator);
    });
    if (!description) return model;
    // The description follows the entry once the bar has configured the button.
    Ref<Text> shownDescription(description);
    model->ScheduleCall("description", 0.0f, [self, shownDescription] {
        if (self && shownDescription) shownDescription->text = ProductDescription(self->menuElement.keyword);
    });
    return model;
}

ModelButton* MakeProductCard(SceneObject* bar) { return MakeCard(bar, true); }
ModelButton* MakeSwatchCard(SceneObject* bar) { return MakeCard(bar, false); }

// The bar of product types and tabs, filled when the screen is shown with the catalogue open, and
// again when the interface language has changed since (the product cards too).
class TypeBar : public ComponentOf<TypeBar> {
public:
    Ref<DynamicUI> products;
    // The view the product cards scroll in, back at its start for each listing.
    Ref<ScrollRect> scroll;

protected:
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
private:
    std::string language_;

    void Refresh() {
        if (!Database::Connection() || language_ == MenuLanguage::activeLanguage) return;
        const bool again = !language_.empty();
        language_ = MenuLanguage::activeLanguage;
        SceneObject* row = GetObject();
        for (int i = row->GetChildCount() - 1; i >= 0; --i) {
            row->GetChild(i)->SetActive(false);
            Destroy(row->GetChild(i));
        }
        buttons_.clear();
        std::vector<MenuElement> types = DynamicUI::GetMenuContent(kTypesQuery);
        for (MenuElement& tab : DynamicUI::GetMenuContent(kTabsQuery)) types.push_back(std::move(tab));
        if (types.empty()) return;
        // As many tabs as there are share the screen's width (narrower on a 16:10 tablet).
        const auto* rowRect = row->GetComponent<RectTransform>();
        const float rowWidth = (rowRect ? rowRect->GetRect().width : 1920.0f) - 2 * kTypesRowMargin;
        const float step = std::min(kTypeWidth + 12.0f, rowWidth / static_cast<float>(types.size()));
        for (std::size_t i = 0; i < types.size(); ++i) {
            const MenuElement type = types[i];
            const float x = (static_cast<float>(i) - static_cast<float>(types.size() - 1) / 2.0f) * step;
            Button* button = Kit::AddButton(row, type.name, {0.5f, 0.5f}, {x, 0}, {step - 12.0f, kTypeHeight}, Look::kButton);
            if (Text* caption = button->GetObject()->GetComponentInChildren<Text>(true)) caption->fontSize = Look::kLeastFontSize;
            buttons_.emplace_back(button->GetObject()->GetComponent<Image>());
            // Made while the screen is being shown: styled here rather than as they are enabled.
            if (LinkedUIManager::isInitialized)
                for (ColorLink* style : button->GetObject()->GetComponentsInChildren<ColorLink>(true)) style->RequestNewColors();
            // Wiring.
            Ref<DynamicUI> bar = products;
            Ref<TypeBar> self(this);
            button->onClick.AddPersistentListener([bar, type, self, i] {
                if (bar) bar->UpdateMenuContent(type.action, false);
                if (!self) return;
                self->Highlight(i);
                if (self->scroll) self->scroll->SetVerticalNormalizedPosition(1.0f);
            });
        }
        if (!products) return;
        // The cards of the listing shown, named anew; the first type's at first.
        const std::string shown = again && !DynamicUI::activeCommand.empty() ? DynamicUI::activeCommand : types.front().action;
        DynamicUI::activeCommand.clear();
        products->UpdateMenuContent(shown, false);
        std::size_t chosen = 0;
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i].action == shown) chosen = i;
        Highlight(chosen);
    }

    // The type whose products are shown stands out from the others: its catalogue style is switched
    // off while it is chosen (switched on again, the style puts the button colour back).
    void Highlight(std::size_t chosen) {
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            Image* image = buttons_[i].Get();
            if (!image) continue;
            auto* style = image->GetObject()->GetComponent<ColorLink>();
            if (i == chosen) {
                if (style) style->SetEnabled(false);
                image->color = Look::kTitle;
            } else if (!style || !style->IsEnabled()) {
                image->color = Look::kButton;
                if (style) style->SetEnabled(true);
            }
        }
    }

    std::vector<Ref<Image>> buttons_;
};

// The cards stand where the bar puts them, in one row; when the row would run past the screen's
// right edge, the cards that do not fit go on to further rows under it, in the same columns.
class CardRows : public ComponentOf<CardRows> {
protected:
    void LateUpdate() override {
        SceneObject* bar = GetObject();
        const auto* barRect = bar->GetComponent<RectTransform>();
        const RectTransform* screen = barRect ? barRect->GetParentRectTransform() : nullptr;
        if (!screen) return;
        const float right = screen->GetRect().width - kCardGap;
        // The first child marks the start; the cards follow it, card n at the bar's place n.
        std::vector<std::pair<RectTransform*, const ModelButton*>> cards;
        for (int i = 1; i < bar->GetChildCount(); ++i) {
            SceneObject* card = bar->GetChild(i);
            auto* rect = card->GetComponent<RectTransform>();
            const auto* model = card->GetComponent<ModelButton>();
            if (rect && model && card->activeSelf()) cards.emplace_back(rect, model);
        }
        std::size_t perRow = 0;
        for (const auto& [rect, model] : cards) {
            if (ModelButton::PositionOf(static_cast<int>(perRow), model->width, model->offset).x + model->width > right) break;
            ++perRow;
        }
        perRow = std::max<std::size_t>(perRow, 1);
        for (std::size_t n = 0; n < cards.size(); ++n) {
            const auto& [rect, model] = cards[n];
            Vector2 at = ModelButton::PositionOf(static_cast<int>(n % perRow), model->width, model->offset);
            at.y -= static_cast<float>(n / perRow) * (rect->sizeDelta.y + kCardGap);
            if (!(rect->anchoredPosition == at)) rect->anchoredPosition = at;
        }
        // The bar is as tall as its rows, so that the view scrolls through all of them.
        if (auto* own = bar->GetComponent<RectTransform>(); own && !cards.empty()) {
            const std::size_t rows = (cards.size() + perRow - 1) / perRow;
            const float height = static_cast<float>(rows) * (cards.front().first->sizeDelta.y + kCardGap) + 10.0f;
            if (own->sizeDelta.y != height) own->sizeDelta = Vector2{own->sizeDelta.x, height};
        }
    }
};

}  // namespace

SceneObject* BuildCatalogueScreen(SceneObject* main, const ScreensWiring& wiring) {
    SceneObject* screen = Kit::Fill(ScreenNames::kCatalogue, main);
    Kit::Backdrop(screen, Color(0.93f, 0.94f, 0.95f, 1.0f));
    Kit::Caption(screen, "Catalogue", 56, Look::kTitle, TextAnchor::UpperLeft, true, {0, 1}, {0, 1}, {0, 1}, {56, -30}, {800, 70});

    SceneObject* types = CreateObject("Types", screen);
    Kit::Place(types, {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {0, kTypeHeight + 24});
    // The cards' rows scroll up and down between the tabs and the bottom bar.
    SceneObject* view = CreateObject("Défilement", screen);
    Kit::Place(view, {0, 0}, {1, 1}, {0.5f, 1}, {0, -290}, {0, -(290 + Look::kBarHeight)});
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* productBar = CreateObject("Produits", view);
    Kit::Place(productBar, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {1920, kCardHeight + 30});
    scroll->content = productBar->GetComponent<RectTransform>();
    // The bar's first child stays: it marks where the buttons start.
    SceneObject* start = CreateObject("Début", productBar);
    Kit::Place(start, {0, 1}, {0, 1}, {0, 1}, {185, 0}, {0, 0});
    productBar->AddComponent<CardRows>();
    auto* dynamic = screen->AddComponent<DynamicUI>();
    dynamic->hMenu = productBar;
    MenuButtonParameters cards;
    cards.name = "T_INDEX";
    cards.make = MakeProductCard;
    cards.width = kCardWidth;
    cards.offset = 36.0f;
    dynamic->hMenuButton = cards;
    // The colour listings ("SELECT ref AS color ...") show swatches.
    MenuButtonParameters swatches;
    swatches.name = "AS color";
    swatches.make = MakeSwatchCard;
    swatches.width = kSwatchWidth;
    swatches.offset = 10.0f;
    dynamic->buttons = {cards, swatches};
    auto* typeBar = types->AddComponent<TypeBar>();
    typeBar->products = dynamic;
    typeBar->scroll = scroll;

    SceneObject* bar = Kit::BottomBar(screen);
    Button* back = Kit::AddButton(bar, "Retour", {0.5f, 0.5f}, {0, 0}, {Look::kButtonWidth, Look::kButtonHeight}, Look::kSecondaryButton);

    // Wiring.
    dynamic->instantiate = [show = wiring.showProduct](const MenuElement& product) {
        if (show) show(product.keyword);
    };
    back->onClick.AddPersistentListener([] {
        if (!Configurator::UserInterface::instance->BackOneLevel())
            Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kHome);
    });
    return screen;
}

}  // namespace App
