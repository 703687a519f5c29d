#pragma once
// The catalogue-driven bar: its buttons come from catalogue listings (product types, the products
// of a type, or the rows of an SQL text kept in the catalogue). A button's action decides what a
// click does: "INSTANTIATE" makes its product the active one, "SELECT ..." shows that listing in
// the bar, "SetSpriteAsTexture" paints the active product with the button's picture. One
// `instance`, registered when it wakes.
#include <functional>
#include <string>
#include <vector>

#include "catalogue/MenuElement.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace App {

class ModelButton;

// A kind of button: used when its name occurs in the command shown.
struct MenuButtonParameters {
    std::string name;
    std::function<ModelButton*(Engine::SceneObject* parent)> make;
    float width = 300.0f;
    float offset = 20.0f;
};

class DynamicUI : public Engine::ComponentOf<DynamicUI> {
public:
    static DynamicUI* instance;
    static std::string activeType, activeProduct, activeCommand, previousActiveCommand;
    static std::vector<std::function<void()>*> AutoUpdateObjectMenuItems;

    std::vector<MenuElement> menuElements;
    // The bar; its first child stays, the others are the buttons.
    Engine::Ref<Engine::SceneObject> hMenu;
    MenuButtonParameters hMenuButton;
    std::vector<MenuButtonParameters> buttons;
    MenuButtonParameters activeButton;
    // The active product's setter (ContentManager's, through the app).
    std::function<void(const MenuElement&)> instantiate;

    static std::vector<MenuElement> GetTypesMenuContent();
    static std::vector<MenuElement> GetProductMenuContent(const std::string& selectedType);
    static std::vector<MenuElement> GetMenuContent(const std::string& command);
    void UpdateMenuContent(const std::string& pCommand, bool setDefault);
    void UpdateObjectMenuContent(const std::string& pType);
    void UpdateMenuContentFromID(const std::string& id);
    void RevertToPreviousMenuContent();
    static std::string GetDefaultValue(const std::string& id);
    void ButtonClicked(ModelButton& pModelButton);
    // Width of the bar for that many buttons of a kind whose template stands at templateX.
    static float BarWidth(const MenuButtonParameters& kind, std::size_t count, float templateX);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ClearBar();
    void Fill(const MenuButtonParameters& kind, bool clickFirst, bool onlyInstantiate);
};

// One button of the bar: its catalogue entry, picture and title.
class ModelButton : public Engine::ComponentOf<ModelButton> {
public:
    Engine::Ref<Engine::SceneObject> parent;
    MenuElement menuElement;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Text> title;
    float width = 300.0f;
    float offset = 20.0f;

    void Initialize(const MenuElement& pMenuElement, int pPosID);
    void Configure(const MenuElement& pMenuElement);
    void Position(int posID);
    void UpdateSprite();
    // Where button posID stands from the bar's anchor.
    static Engine::Vector2 PositionOf(int posID, float width, float offset);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::function<void()> update_;
    bool subscribed_ = false;
};

// A text template with "<dynamic>" marks, each replaced by the text given.
class DynamicTextHandler {
public:
    std::string textTemplate;
    std::function<void(const std::string&)> onTextChanged;
    void SetText(const std::string& text) const;
    static std::string Fill(const std::string& textTemplate, const std::string& text);
};

}  // namespace App
