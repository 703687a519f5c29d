#pragma once
// Marks a scene object as an element of its product: the element code it is known by, the
// element's rectangle before any form reshaped it, and the zone offsets last asked of its mesh.
#include <string>
#include <vector>

#include "geometry/Domain.h"
#include "geometry/IAppliedShape.h"
#include "geometry/ZoneOffsetData.h"
#include "platform/core/Component.h"

namespace Configuration {

class ElementHelper : public Engine::ComponentOf<ElementHelper>, public IAppliedShape {
public:
    std::string productComponentID;
    // Stored the first time a form reshapes the element.
    Domain::ExtendedRect defaultDomainData;
    // Stored by the mesh reshaping.
    std::vector<ZoneOffsetData> shapeData;

    void SetAppliedShape(const std::vector<ZoneOffsetData>& zonePositions) override { shapeData = zonePositions; }
};

}  // namespace Configuration
