#pragma once
// Lines and size of a text for a font, a size and an optional wrapping width.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"

namespace Engine {

class Font;

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    // Widest line, and line count times the line height (with spacing).
    Vector2 size;
    float lineHeight = 0.0f;

    // wrapWidth < 0: break only at "\n". Without a font every size is zero.
    static TextLayout Compute(const Font* font, std::string_view text, float fontSize, float wrapWidth, float lineSpacing = 1.0f);
};

}  // namespace Engine
