#include "platform/ui/RectLayout.h"

namespace Engine {

namespace {
Vector2 AnchorPoint(const Rect& parentRect, const Vector2& fraction) {
    return {parentRect.x + parentRect.width * fraction.x, parentRect.y + parentRect.height * fraction.y};
}
}  // namespace

Vector2 RectLayout::PivotInParent(const Rect& parentRect, const RectAnchoring& a) {
    // The anchored position is measured from the point between the anchors that the pivot names.
    const Vector2 low = AnchorPoint(parentRect, a.anchorMin);
    const Vector2 span = AnchorPoint(parentRect, a.anchorMax) - low;
    return low + Vector2::Scale(span, a.pivot) + a.anchoredPosition;
}

Rect RectLayout::LocalRect(const Rect& parentRect, const RectAnchoring& a) {
    const Vector2 span = AnchorPoint(parentRect, a.anchorMax) - AnchorPoint(parentRect, a.anchorMin);
    const Vector2 size = span + a.sizeDelta;
    return {-size.x * a.pivot.x, -size.y * a.pivot.y, size.x, size.y};
}

Rect RectLayout::ResolveInParent(const Rect& parentRect, const RectAnchoring& a) {
    const Rect local = LocalRect(parentRect, a);
    const Vector2 pivot = PivotInParent(parentRect, a);
    return {pivot.x + local.x, pivot.y + local.y, local.width, local.height};
}

RectAnchoring RectLayout::PlaceAt(const Rect& parentRect, RectAnchoring a, const Rect& target) {
    const Vector2 span = AnchorPoint(parentRect, a.anchorMax) - AnchorPoint(parentRect, a.anchorMin);
    a.sizeDelta = target.size() - span;
    const Vector2 low = AnchorPoint(parentRect, a.anchorMin);
    const Vector2 pivotTarget = target.position() + Vector2::Scale(target.size(), a.pivot);
    const Vector2 pivotAtZero = low + Vector2::Scale(span, a.pivot);
    a.anchoredPosition = pivotTarget - pivotAtZero;
    return a;
}

}  // namespace Engine
