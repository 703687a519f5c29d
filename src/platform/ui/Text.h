#pragma once
// A text drawn in the object's rectangle: font, size (interface units), colour, alignment inside
// the rectangle, and wrapping at the rectangle's width. Measurement uses the font's own advances
// and kerning; the preferred sizes are what the text needs.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutTypes.h"
#include "platform/ui/TextLayout.h"

namespace Engine {

class Font;

enum class HorizontalWrapMode : std::int32_t {
    Wrap = 0,      // break lines at the rectangle's width
    Overflow = 1,  // one line per "\n", running past the rectangle
};

class Text : public ComponentOf<Text, Graphic> {
public:
    std::string text;
    std::shared_ptr<Font> font;  // the default font when none
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    Text();

    // Lines as they are laid out in the present rectangle.
    TextLayout GetLayout() const;
    // Width of the widest line without wrapping.
    float GetPreferredWidth() const;
    // Height of the lines as wrapped at the present width.
    float GetPreferredHeight() const;
    const Font* GetFont() const;
};

}  // namespace Engine
