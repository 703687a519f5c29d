// Catalogue: the product types as a bar at the top, the products of the chosen type as cards
// (picture, name, short description); a card opens the configurator on its product. "Retour"
// goes back.
#include <string>
#include <vector>

#include "Look.h"
#include "catalogue/ColorLink.h"
#include "catalogue/GlobalDatabase.h"
#include "catalogue/LinkedUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/DynamicUI.h"
#include "screens/Kit.h"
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

ModelButton* MakeProductCard(SceneObject* bar) {
    SceneObject* card = CreateObject("Produit", bar);
    Kit::Place(card, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {kCardWidth, kCardHeight});
    auto* background = Kit::Backdrop(card, Look::kCard);
    background->sprite = Kit::RoundedSprite(static_cast<int>(kCardWidth), static_cast<int>(kCardHeight), 18.0f);
    auto* button = card->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(background);
    SceneObject* picture = CreateObject("Image", card);
    Kit::Place(picture, {0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {-24, 240});
    auto* image = Kit::Backdrop(picture, Color(1, 1, 1, 1), false);
    image->preserveAspect = true;
    auto* model = card->AddComponent<ModelButton>();
    model->image = image;
    // Under the picture: the name on up to two lines, the short description on up to four.
    model->title = Kit::Caption(card, "", 28, Look::kTitle, TextAnchor::UpperCenter, true, {0, 0}, {1, 0}, {0.5f, 0}, {0, 134},
                                {-24, 74});
    Text* description = Kit::Caption(card, "", Look::kLeastFontSize, Look::kMuted, TextAnchor::UpperCenter, false, {0, 0}, {1, 0},
                                     {0.5f, 0}, {0, 12}, {-28, 118});
    // Wiring.
    Ref<ModelButton> self(model);
    Ref<Text> shownDescription(description);
    button->onClick.AddPersistentListener([self] {
        if (!self || !DynamicUI::instance) return;
        DynamicUI::instance->ButtonClicked(*self);
        if (self->menuElement.action.rfind("INSTANTIATE", 0) == 0)
            Configurator::UserInterface::instance->ChangeScreen(ScreenNames::kConfigurator);
    });
    // The description follows the entry once the bar has configured the button.
    model->ScheduleCall("description", 0.0f, [self, shownDescription] {
        if (!self || !shownDescription) return;
        try {
            shownDescription->text = Database::GetProductInformation(self->menuElement.keyword)[1];
        } catch (const std::exception&) {
        }
    });
    return model;
}

// The bar of product types, filled the first time the screen is shown with the catalogue open.
class TypeBar : public ComponentOf<TypeBar> {
public:
    Ref<DynamicUI> products;

protected:
    void OnEnable() override {
        if (filled_ || !Database::Connection()) return;
        filled_ = true;
        const std::vector<MenuElement> types = DynamicUI::GetMenuContent(kTypesQuery);
        const float step = kTypeWidth + 12.0f;
        for (std::size_t i = 0; i < types.size(); ++i) {
            const MenuElement type = types[i];
            const float x = (static_cast<float>(i) - static_cast<float>(types.size() - 1) / 2.0f) * step;
            Button* button = Kit::AddButton(GetObject(), type.name, {0.5f, 0.5f}, {x, 0}, {kTypeWidth, kTypeHeight}, Look::kButton);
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
                if (self) self->Highlight(i);
            });
            if (i == 0 && products) products->UpdateMenuContent(type.action, false);
        }
        Highlight(0);
    }

    // The buttons take the catalogue's button colour each time they are shown: the chosen one is
    // marked again after them.
    void LateUpdate() override {
        if (chosen_ < buttons_.size())
            if (Image* image = buttons_[chosen_].Get(); image && !(image->color == Look::kTitle)) Highlight(chosen_);
    }

private:
    // The type whose products are shown stands out from the others.
    void Highlight(std::size_t chosen) {
        chosen_ = chosen;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (Image* image = buttons_[i].Get(); image && i != chosen && image->color == Look::kTitle) {
                image->color = Look::kButton;
                if (auto* style = image->GetObject()->GetComponent<ColorLink>(); style && LinkedUIManager::isInitialized)
                    style->RequestNewColors();
            }
        if (chosen < buttons_.size())
            if (Image* image = buttons_[chosen].Get()) image->color = Look::kTitle;
    }

    std::size_t chosen_ = 0;

    bool filled_ = false;
    std::vector<Ref<Image>> buttons_;
};

}  // namespace

SceneObject* BuildCatalogueScreen(SceneObject* main, const ScreensWiring& wiring) {
    SceneObject* screen = Kit::Fill(ScreenNames::kCatalogue, main);
    Kit::Backdrop(screen, Color(0.93f, 0.94f, 0.95f, 1.0f));
    Kit::Caption(screen, "Catalogue", 56, Look::kTitle, TextAnchor::UpperLeft, true, {0, 1}, {0, 1}, {0, 1}, {56, -30}, {800, 70});

    SceneObject* types = CreateObject("Types", screen);
    Kit::Place(types, {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {0, kTypeHeight + 24});
    SceneObject* productBar = CreateObject("Produits", screen);
    Kit::Place(productBar, {0, 1}, {0, 1}, {0, 1}, {0, -290}, {1920, kCardHeight + 30});
    // The bar's first child stays: it marks where the buttons start.
    SceneObject* start = CreateObject("Début", productBar);
    Kit::Place(start, {0, 1}, {0, 1}, {0, 1}, {185, 0}, {0, 0});
    auto* dynamic = screen->AddComponent<DynamicUI>();
    dynamic->hMenu = productBar;
    MenuButtonParameters cards;
    cards.name = "T_INDEX";
    cards.make = MakeProductCard;
    cards.width = kCardWidth;
    cards.offset = 36.0f;
    dynamic->hMenuButton = cards;
    dynamic->buttons = {cards};
    types->AddComponent<TypeBar>()->products = dynamic;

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
