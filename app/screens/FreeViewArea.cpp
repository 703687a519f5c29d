/*
 * Measures what the shown panels leave free and hands it to the orbit camera on every late update,
 * so panels that open, close or move are followed without any event. Compute starts from the
 * component's own rectangle and pushes its left, right and lower edges inwards, one cover at a
 * time.
 */
#include "screens/FreeViewArea.h"

#include <algorithm>

#include "OrbitCamera.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace App {

using namespace Engine;

namespace {
// The screen rectangle of a shown cover, or nothing.
bool ShownRect(const SceneObject* cover, Rect& area) {
    if (!cover || !cover->activeInHierarchy()) return false;
    const auto* rect = cover->GetComponent<RectTransform>();
    if (!rect) return false;
    area = rect->GetScreenRect();
    return area.width > 0.0f && area.height > 0.0f;
}
}  // namespace

Rect FreeViewArea::Compute() const {
    const auto* own = GetObject()->GetComponent<RectTransform>();
    const Rect screen = own ? own->GetScreenRect() : Rect();
    // Also keeps the divisions at the end away from a zero size.
    if (!(screen.width > 0.0f && screen.height > 0.0f)) return Rect(0, 0, 1, 1);
    float xMin = screen.xMin(), xMax = screen.xMax(), yMin = screen.yMin();
    Rect area;
    for (const auto& cover : left)
        if (ShownRect(cover.Get(), area)) xMin = std::max(xMin, area.xMax());
    auto fromRight = [&](const SceneObject* cover) {
        if (ShownRect(cover, area)) xMax = std::min(xMax, area.xMin());
    };
    for (const auto& cover : right) fromRight(cover.Get());
    for (const auto& container : rightContainers)
        if (const SceneObject* holder = container.Get())
            for (int i = 0; i < holder->GetChildCount(); ++i) fromRight(holder->GetChild(i));
    for (const auto& cover : bottom)
        if (ShownRect(cover.Get(), area)) yMin = std::max(yMin, area.yMax());
    // Panels that leave too little are ignored rather than squeezing the products to nothing.
    if (xMax - xMin < 0.2f * screen.width) xMin = screen.xMin(), xMax = screen.xMax();
    if (screen.yMax() - yMin < 0.2f * screen.height) yMin = screen.yMin();
    // On a 1000 by 500 screen at the origin, a left panel ending at 300 and a bar 100 high give
    // (0.3, 0.2) to (1, 1). The top is fixed, as no cover is taken from above.
    return Rect::MinMaxRect((xMin - screen.x) / screen.width, (yMin - screen.y) / screen.height, (xMax - screen.x) / screen.width, 1.0f);
}

void FreeViewArea::LateUpdate() {
    // Searched for again on each update until a camera is found, then kept.
    if (!orbit_) orbit_ = FindObjectOfType<OrbitCamera>();
    if (OrbitCamera* orbit = orbit_.Get()) orbit->SetViewArea(Compute());
}

}  // namespace App
