#pragma once
// A view on a larger content: dragging or the wheel moves the content inside the viewport.
// Normalised positions run from 0 to 1: horizontally 0 shows the content's left edge, vertically
// 0 shows its bottom and 1 its top. With Clamped movement the content never leaves the viewport
// uncovered; a content no larger than the viewport along an axis does not move along it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/PointerHandlers.h"

namespace Engine {

class RectTransform;

enum class ScrollMovement : std::int32_t {
    Unrestricted = 0,
    Clamped = 1,
};

class ScrollRect : public ComponentOf<ScrollRect>, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the own rectangle when none
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Clamped;
    // Interface units moved per wheel step.
    float scrollSensitivity = 30.0f;
    Event<const Vector2&> onValueChanged;

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    // The content's bounds and the viewport's rectangle, both in the viewport's own space.
    Rect GetContentBounds() const;
    Rect GetViewRect() const;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void RemapReferences(const CloneMap& map) override;

private:
    RectTransform* GetViewport() const;
    // Moves the content by `offset` (viewport units), along the enabled axes, clamped as set.
    void MoveContent(Vector2 offset);
    // Offset that brings the content back inside the rules of Clamped movement.
    Vector2 ClampOffset() const;
    void SetContentOffset(const Vector2& viewportOffset);

    Vector2 dragStartContent_;
    Vector2 dragStartLocal_;
    bool dragging_ = false;
};

}  // namespace Engine
