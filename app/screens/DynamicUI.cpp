/*
 * Turns catalogue listings into a row of buttons and reacts to clicks on them. A command or a
 * product type is looked up in the database, the rows land in menuElements, ClearBar empties the
 * bar and Fill builds one button per row. A click comes back through ButtonClicked, which goes by
 * the prefix of the row's action and may load another listing, closing the loop. The static
 * strings remember what the bar shows and which product is active; buttons read the latter to
 * choose between their plain and "_ON" pictures.
 */
#include "screens/DynamicUI.h"

#include <algorithm>

#include "catalogue/GlobalDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "product/ContentManager.h"
#include "product/ChangeConfiguration.h"
#include "product/CustomColour.h"

namespace App {

using namespace Engine;

DynamicUI* DynamicUI::instance = nullptr;
// activeCommand and activeType are compared with each new request, so asking again for what the
// bar already shows costs no query and rebuilds nothing.
std::string DynamicUI::activeType, DynamicUI::activeProduct, DynamicUI::activeCommand, DynamicUI::previousActiveCommand;
// Holds addresses, not copies: a ModelButton enters its own update_ member here, so an entry has
// to leave the list before its button goes.
std::vector<std::function<void()>*> DynamicUI::AutoUpdateObjectMenuItems;

namespace {

const bool kStaticsRegistered = StaticState::Register([] {
    DynamicUI::instance = nullptr;
    DynamicUI::activeType.clear();
    DynamicUI::activeProduct.clear();
    DynamicUI::activeCommand.clear();
    DynamicUI::previousActiveCommand.clear();
    DynamicUI::AutoUpdateObjectMenuItems.clear();
});

// rfind with position 0 can only match at the very start, so a long action is not searched through
// to its end.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Listings fail (logged) rather than stop the screen when the catalogue is not there.
template <class Listing>
std::vector<MenuElement> Safely(const char* what, Listing listing) {
    // Only std::exception is caught. The caller then gets an empty list, which the update methods
    // treat like a listing without rows: the bar is emptied and gets no buttons.
    try {
        return listing();
    } catch (const std::exception& error) {
        Log::Error(std::string("DynamicUI - ") + what + ": " + error.what());
        return {};
    }
}

}  // namespace

void DynamicUI::Awake() {
    (void)kStaticsRegistered;
    instance = this;
}

void DynamicUI::OnDestroy() {
    // The test keeps an older object, destroyed late, from wiping out the registration of one that
    // woke after it.
    if (instance == this) instance = nullptr;
}

std::vector<MenuElement> DynamicUI::GetTypesMenuContent() {
    return Safely("types", [] { return Database::GetDistinctMenuListing("T_INDEX", "type"); });
}

std::vector<MenuElement> DynamicUI::GetProductMenuContent(const std::string& selectedType) {
    return Safely("products", [&] { return Database::GetConditionalMenuListing("T_INDEX", "type", selectedType, "id"); });
}

std::vector<MenuElement> DynamicUI::GetMenuContent(const std::string& command) {
    return Safely("listing", [&] { return Database::GetConditionalMenuListing(command); });
}

void DynamicUI::ClearBar() {
    SceneObject* bar = hMenu.Get();
    if (!bar) return;
    // Stops at 1 because child 0 has to stay: Fill reads its position to work out the bar's width.
    // Going backwards keeps the remaining indexes right while children are removed.
    for (int i = bar->GetChildCount() - 1; i >= 1; --i) {
        // Hidden at once so the new buttons never share a frame with the old ones.
        bar->GetChild(i)->SetActive(false);
        Destroy(bar->GetChild(i));
    }
}

float DynamicUI::BarWidth(const MenuButtonParameters& kind, std::size_t count, float templateX) {
    // Three buttons of width 300 and offset 20, with the template at 185, give 185 + 3 * 320 =
    // 1145.
    return templateX + static_cast<float>(count) * (kind.width + kind.offset);
}

void DynamicUI::Fill(const MenuButtonParameters& kind, bool clickFirst, bool onlyInstantiate) {
    SceneObject* bar = hMenu.Get();
    if (!bar || !kind.make) return;
    // A row whose button cannot be made is skipped but keeps its number, so its place in the bar
    // stays empty and the width still counts it.
    for (std::size_t p = 0; p < menuElements.size(); ++p) {
        ModelButton* button = kind.make(bar);
        if (!button) continue;
        // Parent, width and offset come before Initialize, since Position uses all three to attach
        // and place the button.
        button->parent = bar;
        button->width = kind.width;
        button->offset = kind.offset;
        button->Initialize(menuElements[p], static_cast<int>(p));
        // With onlyInstantiate the first row is clicked only if it makes a product active; a first
        // row that selects another listing waits for the user.
        if (p == 0 && clickFirst && (!onlyInstantiate || StartsWith(menuElements[p].action, "INSTANTIATE"))) ButtonClicked(*button);
    }
    const float templateX = bar->GetChildCount() > 0 && bar->GetChild(0)->GetComponent<RectTransform>()
                                ? bar->GetChild(0)->GetComponent<RectTransform>()->anchoredPosition.x
                                : 0.0f;
    Log::Info(std::to_string(kind.width) + " + " + std::to_string(kind.offset) + ") * (" + std::to_string(menuElements.size()) +
              ") + " + std::to_string(templateX));
    if (auto* rect = bar->GetComponent<RectTransform>()) rect->sizeDelta.x = BarWidth(kind, menuElements.size(), templateX);
}

void DynamicUI::UpdateMenuContent(const std::string& pCommand, bool setDefault) {
    if (pCommand == activeCommand) return;
    menuElements = GetMenuContent(pCommand);
    ClearBar();
    // The first kind is the fallback when no name matches, and hMenuButton when there are no kinds
    // at all.
    activeButton = buttons.empty() ? hMenuButton : buttons.front();
    // The first kind whose name occurs anywhere in the command wins, so the order of buttons
    // matters. Empty names are passed over because an empty string is found in every command.
    for (const auto& kind : buttons)
        if (!kind.name.empty() && pCommand.find(kind.name) != std::string::npos) {
            activeButton = kind;
            break;
        }
    Fill(activeButton, setDefault, true);
    previousActiveCommand = activeCommand;
    activeCommand = pCommand;
    // The bar no longer shows a type's products, so forgetting the type lets
    // UpdateObjectMenuContent build that same type again later.
    activeType.clear();
}

void DynamicUI::UpdateObjectMenuContent(const std::string& pType) {
    if (pType == activeType) return;
    menuElements = GetProductMenuContent(pType);
    ClearBar();
    Fill(hMenuButton, true, false);
    activeType = pType;
}

void DynamicUI::UpdateMenuContentFromID(const std::string& id) {
    const std::string value = GetDefaultValue(id);
    Log::Info("UpdateMenuContentFromID " + id + " : " + value);
    // An empty value stands for a failed lookup as well, and leaves the bar as it is.
    if (!value.empty()) UpdateMenuContent(value, true);
}

void DynamicUI::RevertToPreviousMenuContent() {
    if (!previousActiveCommand.empty()) UpdateMenuContent(previousActiveCommand, false);
}

std::string DynamicUI::GetDefaultValue(const std::string& id) {
    try {
        return Database::GetItem("T_DEFAULT", "id", id, "value");
    } catch (const std::exception& error) {
        Log::Error(std::string("DynamicUI - default of ") + id + ": " + error.what());
        return {};
    }
}

void DynamicUI::ButtonClicked(ModelButton& pModelButton) {
    const MenuElement& element = pModelButton.menuElement;
    Log::Info("DynamicUI - " + element.keyword + " : " + element.action);
    if (StartsWith(element.action, "SetSpriteAsTexture")) {
        // The product shown is the active one; its customizable zones take the button's picture.
        // Through the selections, so that the product's record keeps the colour like any choice.
        auto* selections = Engine::FindObjectOfType<Configuration::ChangeConfiguration>();
        if (selections && selections->ActiveProduct() && element.sprite && !element.spritePath.empty())
            selections->ApplySelection(Configuration::kPaintSelection, Configuration::PaintValue(element.keyword, element.spritePath));
        else
            Configuration::PaintCustomizableMaterials(Configuration::ContentManager::displayedContent.Get(),
                                                      element.sprite ? element.sprite->texture : nullptr, element.keyword);
    } else if (StartsWith(element.action, "INSTANTIATE")) {
        // Set before the subscribers run, because UpdateSprite compares each button's keyword with
        // it.
        activeProduct = element.keyword;
        if (instantiate) instantiate(element);
        // A copy: a subscriber may unsubscribe while being called.
        const auto subscribers = AutoUpdateObjectMenuItems;
        // Each entry is looked up again in the live list before the call: one removed earlier in
        // this round may point into a button that is gone. Entries added during the round wait for
        // the next one.
        for (auto* update : subscribers)
            if (std::find(AutoUpdateObjectMenuItems.begin(), AutoUpdateObjectMenuItems.end(), update) != AutoUpdateObjectMenuItems.end())
                (*update)();
    } else if (StartsWith(element.action, "SELECT")) {
        UpdateMenuContent(element.action, true);
    }
}

Vector2 ModelButton::PositionOf(int posID, float width, float offset) {
    // With width 300 and offset 20, button 0 stands at x = 185 and button 2 at 2 * 320 + 185 =
    // 825.
    return {static_cast<float>(posID) * (width + offset) + 185.0f, -15.0f};
}

void ModelButton::Initialize(const MenuElement& pMenuElement, int pPosID) {
    Configure(pMenuElement);
    Position(pPosID);
}

void ModelButton::Configure(const MenuElement& pMenuElement) {
    menuElement = pMenuElement;
    if (image) image->sprite = menuElement.sprite;
    if (title) title->text = menuElement.name;
}

void ModelButton::Position(int posID) {
    SceneObject* object = GetObject();
    if (parent && object->GetParent() != parent.Get()) object->SetParent(parent.Get(), false);
    object->SetActive(true);
    object->SetLocalScale({1, 1, 1});
    if (auto* rect = object->GetComponent<RectTransform>()) {
        rect->sizeDelta.x = width;
        rect->anchoredPosition = PositionOf(posID, width, offset);
    }
}

void ModelButton::UpdateSprite() {
    if (!image) return;
    // The active product's button looks for its sprite path plus "_ON", so "gate" becomes
    // "gate_ON". If that picture is missing, the present one stays and a warning is logged.
    if (menuElement.keyword == DynamicUI::activeProduct) {
        const std::string name = menuElement.spritePath + "_ON";
        Log::Info(name);
        if (auto lit = Database::GetSprite(name)) image->sprite = lit;
        else Log::Warning(name + " not loaded");
    } else if (image->sprite != menuElement.sprite) {
        image->sprite = menuElement.sprite;
    }
}

void ModelButton::OnEnable() {
    update_ = [this] { UpdateSprite(); };
    // The address is what identifies the subscription; OnDisable finds the entry by the same
    // address.
    DynamicUI::AutoUpdateObjectMenuItems.push_back(&update_);
    subscribed_ = true;
}

void ModelButton::OnDisable() {
    // Makes a second disable, or one without an enable before it, harmless.
    if (!subscribed_) return;
    auto& list = DynamicUI::AutoUpdateObjectMenuItems;
    list.erase(std::remove(list.begin(), list.end(), &update_), list.end());
    subscribed_ = false;
}

void DynamicTextHandler::SetText(const std::string& text) const {
    if (onTextChanged) onTextChanged(Fill(textTemplate, text));
}

std::string DynamicTextHandler::Fill(const std::string& textTemplate, const std::string& text) {
    static const std::string mark = "<dynamic>";
    std::string result = textTemplate;
    // The search resumes after the inserted text, so a mark inside that text is left alone and
    // cannot loop forever. Filling "A <dynamic> B <dynamic>" with "xy" replaces at 2, goes on from
    // 4 and finds the next mark at 7.
    for (std::size_t at = result.find(mark); at != std::string::npos; at = result.find(mark, at + text.size()))
        result.replace(at, mark.size(), text);
    return result;
}

}  // namespace App
