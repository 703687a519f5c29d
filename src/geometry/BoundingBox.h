#pragma once
// A box by centre and size whose size may be negative. Unlike Engine::Bounds it keeps the sign:
// min = centre - size / 2 and max = centre + size / 2 are computed without absolute values, so a
// box scaled by a mirroring (negative) scale has min above max on that axis. The size and
// alignment tools rely on this for mirrored objects.
#include <string>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace Quorvel::Tools {

struct BoundingBox {
    Engine::Vector3 center;
    Engine::Vector3 size;

    constexpr BoundingBox() = default;
    constexpr BoundingBox(const Engine::Vector3& boxCenter, const Engine::Vector3& boxSize) : center(boxCenter), size(boxSize) {}
    // The box from min to max as given (max below min gives a negative size).
    static constexpr BoundingBox FromMinMax(const Engine::Vector3& min, const Engine::Vector3& max) {
        return {(min + max) * 0.5f, max - min};
    }
    static BoundingBox FromBounds(const Engine::Bounds& bounds) { return {bounds.center, bounds.GetSize()}; }

    constexpr Engine::Vector3 GetHalfSize() const { return size * 0.5f; }
    constexpr Engine::Vector3 GetMin() const { return center - GetHalfSize(); }
    constexpr Engine::Vector3 GetMax() const { return center + GetHalfSize(); }

    // "Center: (x, y, z), Size: (x, y, z)"
    std::string ToString() const { return "Center: " + center.ToString() + ", Size: " + size.ToString(); }
};

}  // namespace Quorvel::Tools
