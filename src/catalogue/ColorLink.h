#pragma once
// An interface element that takes its colours from the catalogue's styles (LinkedUIManager): for
// each entry of uiColors, the style's image or text colour goes into the element's toggle or
// button colour set, its image, its text or one of `materials`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "params/ColorParameters.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/ColorBlock.h"

namespace Engine {
class Button;
class Image;
class Material;
class Text;
class Toggle;
}  // namespace Engine

class ColorLink : public Engine::ComponentOf<ColorLink> {
public:
    enum class UIType : std::int32_t { Toggle = 0, Button = 1, Image = 2, Text = 3, Material = 4 };
    enum class ColorField : std::int32_t { color = 0, normalColor = 1, HighlightedColor = 2, PressedColor = 3, DisabledColor = 4 };

    struct UIColor {
        UIType forUI = UIType::Image;
        ColorField colorField = ColorField::color;
        std::string useID;
        Engine::Color color = Engine::Color::White();
        UIColor() = default;
        UIColor(std::string pID, UIType pType, ColorField pColorField, Engine::Color pColor)
            : forUI(pType), colorField(pColorField), useID(std::move(pID)), color(pColor) {}
    };

    std::vector<UIColor> uiColors;
    Quorvel::DynamicParameters::ColorParameters uiColorParameters;
    // Found on the same object when not set.
    Engine::Ref<Engine::Text> txt;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::ColorBlock colorBlock;
    std::vector<std::shared_ptr<Engine::Material>> materials;

    void RequestNewColors();

protected:
    void OnEnable() override;

private:
    void FindParts();
};
