#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"

namespace Engine {

TextLayout TextLayout::Compute(const Font* font, std::string_view text, float fontSize, float wrapWidth, float lineSpacing) {
    TextLayout layout;
    if (!font || text.empty() || fontSize <= 0.0f) return layout;
    layout.lines = font->WrapLines(text, fontSize, wrapWidth);
    layout.lineHeight = font->GetLineHeight(fontSize) * lineSpacing;
    float widest = 0.0f;
    for (const std::string& line : layout.lines) {
        const float width = font->MeasureWidth(line, fontSize);
        layout.lineWidths.push_back(width);
        widest = std::max(widest, width);
    }
    layout.size = {widest, layout.lineHeight * static_cast<float>(layout.lines.size())};
    return layout;
}

}  // namespace Engine
