#pragma once
// Base of the components that place their children. The children placed are the child objects
// that are active themselves and have a RectTransform, in hierarchy order. Layout runs every
// frame after Update (LateUpdate), and at once through ApplyLayout() or
// Canvas::ForceUpdateCanvases().
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/LayoutTypes.h"

namespace Engine {

class RectTransform;

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void ApplyLayout() = 0;
    std::vector<RectTransform*> GetLayoutChildren() const;
    RectTransform* GetRectTransform() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    void LateUpdate() override { ApplyLayout(); }
};

}  // namespace Engine
