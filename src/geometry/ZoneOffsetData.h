#pragma once
// One zone offset of an element's mesh: the zone number and the offset that zone is moved by.
// The element properties of a product keep a list of them; the domain limits read them.
#include <cstdint>

#include "platform/math/Vector3.h"

namespace Configuration {

struct ZoneOffsetData {
    std::int32_t zoneID = -1;
    Engine::Vector3 offset;

    ZoneOffsetData() = default;
    ZoneOffsetData(std::int32_t zone, const Engine::Vector3& zoneOffset) : zoneID(zone), offset(zoneOffset) {}

    friend bool operator==(const ZoneOffsetData& a, const ZoneOffsetData& b) { return a.zoneID == b.zoneID && a.offset == b.offset; }
};

}  // namespace Configuration
