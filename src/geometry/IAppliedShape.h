#pragma once
// Where the mesh reshaping records the zone offsets it last applied to a part: the product
// model's element component, which lives above this folder, implements it; the reshaping finds
// it with GetComponent<IAppliedShape>() on the part or, failing that, on its parent.
#include <vector>

#include "geometry/ZoneOffsetData.h"

namespace Configuration {

class IAppliedShape {
public:
    virtual ~IAppliedShape() = default;
    virtual void SetAppliedShape(const std::vector<ZoneOffsetData>& zonePositions) = 0;

protected:
    IAppliedShape() = default;
    IAppliedShape(const IAppliedShape&) = default;
    IAppliedShape& operator=(const IAppliedShape&) = default;
};

}  // namespace Configuration
