#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
float Normalised(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float room = contentSize - viewSize;
    if (room <= 0.0f) return 0.0f;
    return (viewMin - contentMin) / room;
}
}  // namespace

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* view = viewport.Get()) return view;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::GetViewRect() const {
    const RectTransform* view = GetViewport();
    return view ? view->GetRect() : Rect();
}

Rect ScrollRect::GetContentBounds() const {
    const RectTransform* view = GetViewport();
    const RectTransform* inner = content.Get();
    if (!view || !inner) return {};
    Vector2 corners[4];
    inner->GetScreenCorners(corners);
    Vector2 low = view->ScreenToLocal(corners[0]), high = low;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = view->ScreenToLocal(corners[i]);
        low = Vector2::Min(low, p);
        high = Vector2::Max(high, p);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    const Rect view = GetViewRect();
    const Rect bounds = GetContentBounds();
    return {Normalised(view.xMin(), view.width, bounds.xMin(), bounds.width),
            Normalised(view.yMin(), view.height, bounds.yMin(), bounds.height)};
}

void ScrollRect::SetContentOffset(const Vector2& viewportOffset) {
    RectTransform* inner = content.Get();
    const RectTransform* view = GetViewport();
    if (!inner || !view || (viewportOffset.x == 0.0f && viewportOffset.y == 0.0f)) return;
    // From the viewport's units to those of the content's parent, where anchoredPosition lives.
    const Vector3 onScreen = view->GetLocalToScreenMatrix().MultiplyVector(Vector3(viewportOffset));
    const RectTransform* parent = inner->GetParentRectTransform();
    const Vector2 inParent =
        parent ? Vector2(parent->GetLocalToScreenMatrix().Inverse().MultiplyVector(onScreen)) : Vector2(onScreen);
    inner->anchoredPosition += inParent;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    const Rect view = GetViewRect();
    const Rect bounds = GetContentBounds();
    Vector2 offset;
    if (bounds.width > view.width) offset.x = (view.xMin() - position.x * (bounds.width - view.width)) - bounds.xMin();
    if (bounds.height > view.height) offset.y = (view.yMin() - position.y * (bounds.height - view.height)) - bounds.yMin();
    if (offset.x == 0.0f && offset.y == 0.0f) return;
    SetContentOffset(offset);
    onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, GetNormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({GetNormalizedPosition().x, value});
}

Vector2 ScrollRect::ClampOffset() const {
    const Rect view = GetViewRect();
    const Rect bounds = GetContentBounds();
    Vector2 offset;
    auto axis = [](float viewMin, float viewMax, float contentMin, float contentMax) {
        if (contentMax - contentMin <= viewMax - viewMin) return 0.0f;  // fits: left where it is
        if (contentMin > viewMin) return viewMin - contentMin;
        if (contentMax < viewMax) return viewMax - contentMax;
        return 0.0f;
    };
    offset.x = axis(view.xMin(), view.xMax(), bounds.xMin(), bounds.xMax());
    offset.y = axis(view.yMin(), view.yMax(), bounds.yMin(), bounds.yMax());
    return offset;
}

void ScrollRect::MoveContent(Vector2 offset) {
    const Rect view = GetViewRect();
    const Rect bounds = GetContentBounds();
    if (!horizontal || bounds.width <= view.width) offset.x = 0.0f;
    if (!vertical || bounds.height <= view.height) offset.y = 0.0f;
    SetContentOffset(offset);
    if (movementType == ScrollMovement::Clamped) SetContentOffset(ClampOffset());
    onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    const RectTransform* view = GetViewport();
    if (!view || !content) return;
    dragging_ = true;
    dragStartLocal_ = view->ScreenToLocal(event.pressPosition);
    // Where the content's lower-left corner was, in viewport units.
    dragStartContent_ = GetContentBounds().position();
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    const RectTransform* view = GetViewport();
    if (!dragging_ || !view) return;
    const Vector2 pointer = view->ScreenToLocal(event.position);
    const Vector2 wanted = dragStartContent_ + (pointer - dragStartLocal_);
    MoveContent(wanted - GetContentBounds().position());
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& event) {
    Vector2 delta = event.scrollDelta;
    // A vertical wheel on a view that only scrolls sideways moves it sideways.
    if (!vertical && horizontal && delta.x == 0.0f) delta.x = -delta.y;
    // The wheel turned away from the user shows what lies above: the content goes down.
    MoveContent({-delta.x * scrollSensitivity, -delta.y * scrollSensitivity});
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
}

}  // namespace Engine
