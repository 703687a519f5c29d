#include "platform/render/DrawItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

int GetQueue(const DrawItem& item) { return item.material ? item.material->renderQueue : static_cast<int>(RenderQueue::Geometry); }

bool DrawsInShadowPass(const DrawItem& item) {
    return item.castShadows && item.material && GetQueue(item) <= kLastOpaqueQueue &&
           !item.material->IsKeywordEnabled("_ALPHABLEND_ON");
}

void SortDrawItems(std::vector<DrawItem>& items, const Vector3& cameraPosition) {
    for (size_t i = 0; i < items.size(); ++i) {
        // Bounds of a degenerate mesh can be NaN, and a NaN key is neither before nor after any other,
        // which breaks the strict weak order std::sort relies on. Such items count as infinitely
        // far: last among the opaque ones, first among the transparent ones.
        const float distance = Vector3::Distance(items[i].worldBounds.center, cameraPosition);
        items[i].cameraDistance = std::isnan(distance) ? std::numeric_limits<float>::infinity() : distance;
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
