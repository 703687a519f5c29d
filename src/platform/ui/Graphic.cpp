#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

Color Graphic::GetDrawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * fadeAlpha_};
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
    const SceneObject* object = GetObject();
    return object ? object->GetComponentInParent<Canvas>(true) : nullptr;
}

bool Graphic::IsRaycastHit(const Vector2& screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rect = GetRectTransform();
    if (!rect || !rect->ContainsScreenPoint(screenPoint)) return false;
    for (const SceneObject* object = GetObject(); object; object = object->GetParent()) {
        const RectMask* mask = object->GetComponent<RectMask>();
        if (mask && mask->isActiveAndEnabled() && !mask->Clips(screenPoint)) return false;
    }
    return true;
}

}  // namespace Engine
