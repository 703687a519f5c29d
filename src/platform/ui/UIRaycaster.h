#pragma once
// Put on a root canvas: answers which of the canvas's graphics lie under a screen point, front to
// back. RaycastAll merges the answers of every active raycaster.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RaycastResult.h"

namespace Engine {

class UIRaycaster : public ComponentOf<UIRaycaster> {
public:
    // Layers whose elements take rays (bit n for layer n).
    std::uint32_t layerMask = 0xFFFFFFFFu;

    // This canvas's hits, in drawing order (back to front).
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;
    // Every hit of every active raycaster, topmost first.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // Sorts hits topmost first.
    static void SortFrontToBack(std::vector<RaycastResult>& results);
};

}  // namespace Engine
