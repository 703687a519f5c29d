#include "platform/render/DrawItem.h"

#include <algorithm>

namespace Engine {

int GetQueue(const DrawItem& item) { return item.material ? item.material->renderQueue : static_cast<int>(RenderQueue::Geometry); }

void SortDrawItems(std::vector<DrawItem>& items, const Vector3& cameraPosition) {
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].cameraDistance = Vector3::Distance(items[i].worldBounds.center, cameraPosition);
        items[i].order = static_cast<int>(i);
    }
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const int qa = GetQueue(a), qb = GetQueue(b);
        if (qa != qb) return qa < qb;
        if (a.cameraDistance != b.cameraDistance)
            return qa <= kLastOpaqueQueue ? a.cameraDistance < b.cameraDistance : a.cameraDistance > b.cameraDistance;
        return a.order < b.order;
    });
}

}  // namespace Engine
