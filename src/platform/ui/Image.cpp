#include "platform/ui/Image.h"

#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !sprite) return;
    // Keep the anchors; the size becomes the sprite's, which needs point anchors to hold exactly.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = sprite->rect.size();
}

Rect Image::GetDrawRect() const {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform) return {};
    const Rect area = rectTransform->GetRect();
    // Sliced images always fill their rectangle: their bands keep their size instead.
    if (type != ImageType::Simple || !preserveAspect || !sprite || sprite->rect.width <= 0.0f || sprite->rect.height <= 0.0f ||
        area.width <= 0.0f || area.height <= 0.0f)
        return area;
    const float spriteAspect = sprite->rect.width / sprite->rect.height;
    const float areaAspect = area.width / area.height;
    Rect fitted = area;
    if (spriteAspect > areaAspect) {
        fitted.height = area.width / spriteAspect;  // full width, bands above and below
    } else {
        fitted.width = area.height * spriteAspect;  // full height, bands left and right
    }
    // Centred on the pivot's share of the area, as the picture's own pivot is not used here.
    fitted.x = area.x + (area.width - fitted.width) * rectTransform->pivot.x;
    fitted.y = area.y + (area.height - fitted.height) * rectTransform->pivot.y;
    return fitted;
}

std::vector<ImageQuad> Image::GetQuads() const {
    const Rect area = GetDrawRect();
    if (area.width == 0.0f || area.height == 0.0f) return {};
    const bool textured = sprite && sprite->texture;
    const Rect uv = textured ? sprite->GetUVRect() : Rect(0, 0, 1, 1);
    if (type == ImageType::Sliced && textured) return SliceImageQuads(area, uv, sprite->rect.size(), sprite->border, fillCenter);
    return {{area, uv}};
}

}  // namespace Engine
