#include "platform/ui/Text.h"

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

Text::Text() : font(Font::Default()) {}

const Font* Text::GetFont() const { return font ? font.get() : Font::Default().get(); }

TextLayout Text::GetLayout() const {
    float wrapWidth = -1.0f;
    if (horizontalOverflow == HorizontalWrapMode::Wrap) {
        const RectTransform* rect = GetRectTransform();
        if (rect) wrapWidth = rect->GetRect().width;
    }
    return TextLayout::Compute(GetFont(), text, fontSize, wrapWidth, lineSpacing);
}

float Text::GetPreferredWidth() const {
    return TextLayout::Compute(GetFont(), text, fontSize, -1.0f, lineSpacing).size.x;
}

float Text::GetPreferredHeight() const { return GetLayout().size.y; }

}  // namespace Engine
