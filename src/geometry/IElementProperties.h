#pragma once
// What the geometry tools need of an element's properties component, which belongs to the product
// descriptions built on top of this folder: its per-zone mesh offsets and the repositioning of the
// objects that depend on it. The component implements this next to its component base; the tools
// find it with GetComponent<IElementProperties>().
#include <vector>

#include "geometry/ZoneOffsetData.h"

namespace Configuration {

class IElementProperties {
public:
    virtual ~IElementProperties() = default;

    // Per-zone offsets of the element's mesh, in their order.
    virtual const std::vector<ZoneOffsetData>& GetZoneOffsetData() const = 0;
    // Places every dependent object of the element again (anchors, scale signs, sizes).
    virtual void UpdateDependencyTransforms() = 0;

protected:
    IElementProperties() = default;
    IElementProperties(const IElementProperties&) = default;
    IElementProperties& operator=(const IElementProperties&) = default;
};

}  // namespace Configuration
