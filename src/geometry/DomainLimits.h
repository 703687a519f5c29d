#pragma once
// A domain's opening together with the zone offsets of the element on each of its sides.
#include <vector>

#include "geometry/ZoneOffsetData.h"
#include "platform/math/Rect.h"

namespace Configuration {

struct DomainLimits {
    Engine::Rect rect;
    std::vector<ZoneOffsetData> exteriorOffsetData;
    std::vector<ZoneOffsetData> bottomOffsetData;
    std::vector<ZoneOffsetData> interiorOffsetData;
    std::vector<ZoneOffsetData> topOffsetData;
};

}  // namespace Configuration
