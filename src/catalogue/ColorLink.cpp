#include "catalogue/ColorLink.h"

#include "catalogue/LinkedUIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {
void SetField(Engine::ColorBlock& block, ColorLink::ColorField field, const Engine::Color& color) {
    switch (field) {
        case ColorLink::ColorField::normalColor: block.normalColor = color; break;
        case ColorLink::ColorField::HighlightedColor: block.highlightedColor = color; break;
        case ColorLink::ColorField::PressedColor: block.pressedColor = color; break;
        case ColorLink::ColorField::DisabledColor: block.disabledColor = color; break;
        case ColorLink::ColorField::color: break;
    }
}
}  // namespace

void ColorLink::OnEnable() {
    if (LinkedUIManager::isInitialized) RequestNewColors();
}

void ColorLink::FindParts() {
    Engine::SceneObject* object = GetObject();
    if (!object) return;
    if (!txt.Get()) txt = object->GetComponent<Engine::Text>();
    if (!image.Get()) image = object->GetComponent<Engine::Image>();
    if (!button.Get()) button = object->GetComponent<Engine::Button>();
    if (!toggle.Get()) toggle = object->GetComponent<Engine::Toggle>();
}

void ColorLink::RequestNewColors() {
    FindParts();
    for (std::size_t i = 0; i < uiColors.size(); ++i) {
        UIColor& entry = uiColors[i];
        uiColorParameters = LinkedUIManager::ColorPropertiesRequest(entry.useID);
        const Engine::Color imageColor = uiColorParameters.GetByID("imgColor");
        const Engine::Color textColor = uiColorParameters.GetByID("txtColor");
        switch (entry.forUI) {
            case UIType::Toggle:
                if (Engine::Toggle* target = toggle.Get()) {
                    colorBlock = target->colors;
                    SetField(colorBlock, entry.colorField, imageColor);
                    target->colors = colorBlock;
                }
                break;
            case UIType::Button:
                if (Engine::Button* target = button.Get()) {
                    colorBlock = target->colors;
                    SetField(colorBlock, entry.colorField, imageColor);
                    entry.color = imageColor;
                    if (colorBlock.colorMultiplier == 0.0f) colorBlock.colorMultiplier = 1.0f;
                    target->colors = colorBlock;
                }
                break;
            case UIType::Image:
                if (Engine::Image* target = image.Get()) target->color = imageColor;
                break;
            case UIType::Text:
                if (Engine::Text* target = txt.Get()) target->color = textColor;
                break;
            case UIType::Material:
                if (i < materials.size() && materials[i]) materials[i]->SetColor(Engine::Material::kMainColor, imageColor);
                break;
        }
    }
}
