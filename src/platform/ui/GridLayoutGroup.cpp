#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

GridSettings GridLayoutGroup::GetSettings() const {
    GridSettings s;
    s.padding = padding;
    s.cellSize = cellSize;
    s.spacing = spacing;
    s.startCorner = startCorner;
    s.startAxis = startAxis;
    s.childAlignment = childAlignment;
    s.constraint = constraint;
    s.constraintCount = constraintCount;
    return s;
}

void GridLayoutGroup::ApplyLayout() {
    const RectTransform* own = GetRectTransform();
    if (!own) return;
    const Rect area = own->GetRect();
    const std::vector<RectTransform*> children = GetLayoutChildren();
    const std::vector<Rect> cells = GridArrangement::Arrange(GetSettings(), area, static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectAnchoring anchoring = children[i]->GetAnchoring();
        anchoring.anchorMin = anchoring.anchorMax = {0.0f, 1.0f};
        children[i]->SetAnchoring(RectLayout::PlaceAt(area, anchoring, cells[i]));
    }
}

Vector2 GridLayoutGroup::GetPreferredSize() const {
    const RectTransform* own = GetRectTransform();
    const Vector2 size = own ? own->GetRect().size() : Vector2();
    return GridArrangement::PreferredSize(GetSettings(), size.x, size.y, static_cast<int>(GetLayoutChildren().size()));
}

}  // namespace Engine
