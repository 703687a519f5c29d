#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform* LayoutGroup::GetRectTransform() const { return GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::GetLayoutChildren() const {
    std::vector<RectTransform*> children;
    const SceneObject* object = GetObject();
    if (!object) return children;
    for (int i = 0; i < object->GetChildCount(); ++i) {
        SceneObject* child = object->GetChild(i);
        if (!child->activeSelf()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
    }
    return children;
}

}  // namespace Engine
