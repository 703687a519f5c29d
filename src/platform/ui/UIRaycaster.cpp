#include "platform/ui/UIRaycaster.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Engine {

namespace {
struct Walk {
    const Vector2& point;
    std::uint32_t layerMask;
    int rootIndex;
    int depth = 0;
    std::vector<RaycastResult>& results;

    void Visit(SceneObject* object, int sortingOrder) {
        if (!object->activeInHierarchy()) return;
        if (const Canvas* canvas = object->GetComponent<Canvas>()) {
            if (canvas->isActiveAndEnabled()) sortingOrder = canvas->GetEffectiveSortingOrder();
        }
        for (Graphic* graphic : object->GetComponents<Graphic>()) {
            ++depth;
            if ((layerMask & (1u << (object->layer & 31))) == 0) continue;
            if (!graphic->IsRaycastHit(point)) continue;
            results.push_back({Ref<Graphic>(graphic), Ref<SceneObject>(object), object->layer, sortingOrder, rootIndex, depth});
        }
        for (int i = 0; i < object->GetChildCount(); ++i) Visit(object->GetChild(i), sortingOrder);
    }
};
}  // namespace

void UIRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->IsRootCanvas()) return;
    SceneObject* object = GetObject();
    const int rootIndex = object->GetRoot()->GetSiblingIndex();
    Walk walk{screenPoint, layerMask, rootIndex, 0, results};
    walk.Visit(object, canvas->GetEffectiveSortingOrder());
}

void UIRaycaster::SortFrontToBack(std::vector<RaycastResult>& results) {
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.rootIndex != b.rootIndex) return a.rootIndex > b.rootIndex;
        return a.depth > b.depth;
    });
}

std::vector<RaycastResult> UIRaycaster::RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> results;
    for (const UIRaycaster* raycaster : FindObjectsOfType<UIRaycaster>())
        if (raycaster->isActiveAndEnabled()) raycaster->Raycast(screenPoint, results);
    SortFrontToBack(results);
    return results;
}

}  // namespace Engine
