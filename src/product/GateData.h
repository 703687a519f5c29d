#pragma once
// A saved gate: its objects (template name, placement, mesh vertices) and its zones (the objects
// of each zone by index into the object list, and the zone's material name).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "product/Data.h"
#include "project/records/SerializableTransform.h"
#include "project/records/SerializableVector3.h"

namespace Configuration {

class GateData : public Data {
public:
    struct Zone {
        std::vector<std::int32_t> objInZone;
        std::string nameMaterial;
    };

    struct GateObject {
        std::string nameTemplate;
        Configurator::SerializableTransform transform;
        std::vector<Configurator::SerializableVector3> vertex;
    };

    std::vector<Zone> zonesGate;
    std::vector<GateObject> gateObj;

    GateData() = default;
    GateData(std::vector<Zone> zones, std::vector<GateObject> objects) : zonesGate(std::move(zones)), gateObj(std::move(objects)) {}
};

}  // namespace Configuration
