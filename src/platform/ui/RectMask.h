#pragma once
// Clips its descendants to its object's rectangle: rays outside it do not reach them (a scroll
// view's viewport hides the entries scrolled out of sight). The renderer clips drawing likewise.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine {

class RectMask : public ComponentOf<RectMask> {
public:
    // True when the screen point lies inside the mask's rectangle (or the mask has none).
    bool Clips(const Vector2& screenPoint) const;
};

}  // namespace Engine
