#pragma once
// What texture placement needs of an element's description component, which belongs to the
// product model built on top of this folder: the description parsed into key/value pairs
// ("MatConfig", "Anchor", ...). The component implements this beside its component base; the
// placement finds it with GetComponent<IElementDescription>() on the element object.
#include "params/StringParameters.h"

namespace Quorvel {

class IElementDescription {
public:
    virtual ~IElementDescription() = default;
    virtual const DynamicParameters::StringParameters& GetDescriptionParameters() const = 0;

protected:
    IElementDescription() = default;
    IElementDescription(const IElementDescription&) = default;
    IElementDescription& operator=(const IElementDescription&) = default;
};

}  // namespace Quorvel
