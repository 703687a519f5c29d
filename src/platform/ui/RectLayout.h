#pragma once
// The rectangle rule of interface objects: a child's rectangle follows from its parent's
// rectangle, its anchors (fractions of the parent, min and max corner), its pivot (fraction of
// its own rectangle), the position of the pivot relative to the anchors, and the size added to
// the anchors' span. All in the parent's local units, y up.
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace Engine {

struct RectAnchoring {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
};

class RectLayout {
public:
    // The child's rectangle in the parent's local space.
    static Rect ResolveInParent(const Rect& parentRect, const RectAnchoring& anchoring);
    // Where the child's pivot sits in the parent's local space.
    static Vector2 PivotInParent(const Rect& parentRect, const RectAnchoring& anchoring);
    // The child's rectangle in its own space (origin at its pivot).
    static Rect LocalRect(const Rect& parentRect, const RectAnchoring& anchoring);
    // Anchoring that puts the child at `target` (in the parent's local space) with its present
    // anchors and pivot.
    static RectAnchoring PlaceAt(const Rect& parentRect, RectAnchoring anchoring, const Rect& target);
};

}  // namespace Engine
