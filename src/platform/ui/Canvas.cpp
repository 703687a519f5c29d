#include "platform/ui/Canvas.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
Canvas* CanvasAbove(const SceneObject* object) {
    SceneObject* parent = object ? object->GetParent() : nullptr;
    return parent ? parent->GetComponentInParent<Canvas>(true) : nullptr;
}
}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) GetObject()->AddComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const { return CanvasAbove(GetObject()) == nullptr; }

const Canvas* Canvas::GetRootCanvas() const {
    const Canvas* canvas = this;
    while (const Canvas* above = CanvasAbove(canvas->GetObject())) canvas = above;
    return canvas;
}

float Canvas::GetScaleFactor() const {
    const Canvas* root = GetRootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) return 1.0f;
    return scaler->GetScaleFactor({Input::GetScreenWidth(), Input::GetScreenHeight()});
}

int Canvas::GetEffectiveSortingOrder() const {
    const Canvas* canvas = this;
    while (!canvas->overrideSorting) {
        const Canvas* above = CanvasAbove(canvas->GetObject());
        if (!above) break;
        canvas = above;
    }
    return canvas->sortingOrder;
}

RectTransform* Canvas::GetRectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::ForceUpdateCanvases() {
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        // Depth-first order: a group sizes its children before their own groups place theirs.
        for (LayoutGroup* group : canvas->GetObject()->GetComponentsInChildren<LayoutGroup>())
            if (group->isActiveAndEnabled()) group->ApplyLayout();
    }
}

}  // namespace Engine
