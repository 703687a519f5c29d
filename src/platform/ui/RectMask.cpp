#include "platform/ui/RectMask.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

bool RectMask::Clips(const Vector2& screenPoint) const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return !rect || rect->ContainsScreenPoint(screenPoint);
}

}  // namespace Engine
