#pragma once
// The rectangle of an interface object. Position and size follow from the parent's rectangle by
// the anchoring rule (RectLayout.h); rotation and scale are the object's local transform. A root
// canvas's rectangle is the screen divided by the canvas scale. Screen values are pixels with the
// origin at the bottom-left corner.
#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectLayout.h"

namespace Engine {

class RectTransform : public ComponentOf<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor point that the pivot names.
    Vector2 anchoredPosition;
    // Size beyond the anchors' span (the size itself when both anchors coincide).
    Vector2 sizeDelta{100.0f, 100.0f};

    RectAnchoring GetAnchoring() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    void SetAnchoring(const RectAnchoring& anchoring);

    // The rectangle in the object's own space (origin at the pivot).
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().size(); }
    // Keeps the anchors and changes sizeDelta so that the size becomes `size`.
    void SetSize(const Vector2& size);
    // Stretches to the parent's rectangle (anchors 0..1, no offsets).
    void StretchToParent();

    // Own space -> screen pixels.
    Matrix4x4 GetLocalToScreenMatrix() const;
    // The four corners on the screen: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 corners[4]) const;
    // The smallest screen rectangle holding the corners.
    Rect GetScreenRect() const;
    Vector2 ScreenToLocal(const Vector2& screenPoint) const;
    // Inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // The RectTransform of the parent object, if any.
    RectTransform* GetParentRectTransform() const;
    // The parent's rectangle in the parent's own space; the screen for an object without one.
    Rect GetParentRect() const;
};

}  // namespace Engine
