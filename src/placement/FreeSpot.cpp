#include "placement/FreeSpot.h"

#include <algorithm>

namespace Configurator {

namespace {

// Products meet when their footprints overlap; heights do not matter (a copy is never stacked).
bool Meets(const Engine::Bounds& a, const Engine::Bounds& b) {
    // Boxes side by side share a face: a thousandth of a millimetre is not an overlap.
    constexpr float kTouch = 1e-4f;
    const Engine::Vector3 aMin = a.GetMin(), aMax = a.GetMax(), bMin = b.GetMin(), bMax = b.GetMax();
    return aMin.x < bMax.x - kTouch && bMin.x < aMax.x - kTouch && aMin.z < bMax.z - kTouch && bMin.z < aMax.z - kTouch;
}

Engine::Bounds Shifted(const Engine::Bounds& box, const Engine::Vector3& shift) {
    Engine::Bounds moved = box;
    moved.center = box.center + shift;
    return moved;
}

}  // namespace

Engine::Vector3 SpotBeside(const Engine::Bounds& original, const std::vector<Engine::Bounds>& others, float gap) {
    const float step = original.GetSize().x + std::max(gap, 0.0f);
    auto clear = [&others](const Engine::Bounds& box) {
        return std::none_of(others.begin(), others.end(), [&box](const Engine::Bounds& other) { return Meets(box, other); });
    };
    for (const float places : {1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -3.0f}) {
        const Engine::Vector3 shift(places * step, 0.0f, 0.0f);
        if (clear(Shifted(original, shift))) return shift;
    }
    float right = original.GetMax().x;
    for (const Engine::Bounds& other : others) right = std::max(right, other.GetMax().x);
    return {right + std::max(gap, 0.0f) - original.GetMin().x, 0.0f, 0.0f};
}

}  // namespace Configurator
