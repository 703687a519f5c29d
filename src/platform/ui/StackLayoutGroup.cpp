#include "platform/ui/StackLayoutGroup.h"

#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void StackLayoutGroup::ApplyLayout() {
    const RectTransform* own = GetRectTransform();
    if (!own) return;
    const Rect area = own->GetRect();
    const std::vector<RectTransform*> children = GetLayoutChildren();
    const bool horizontal = direction == StackDirection::Horizontal;

    // Length of the whole run, to align it along the main axis too.
    float run = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = children[i]->GetRect().size();
        run += (horizontal ? size.x : size.y) + (i > 0 ? spacing : 0.0f);
    }
    const float innerWidth = area.width - padding.Horizontal();
    const float innerHeight = area.height - padding.Vertical();
    const float fx = AnchorFractionX(childAlignment);
    const float fd = AnchorFractionDown(childAlignment);

    float along = horizontal ? padding.left + (innerWidth - run) * fx : padding.top + (innerHeight - run) * fd;
    for (RectTransform* child : children) {
        const Vector2 size = child->GetRect().size();
        float left = 0.0f, down = 0.0f;
        if (horizontal) {
            left = along;
            down = padding.top + (innerHeight - size.y) * fd;
            along += size.x + spacing;
        } else {
            left = padding.left + (innerWidth - size.x) * fx;
            down = along;
            along += size.y + spacing;
        }
        const Rect target(area.xMin() + left, area.yMax() - down - size.y, size.x, size.y);
        RectAnchoring anchoring = child->GetAnchoring();
        anchoring.anchorMin = anchoring.anchorMax = {0.0f, 1.0f};
        child->SetAnchoring(RectLayout::PlaceAt(area, anchoring, target));
    }
}

}  // namespace Engine
