#pragma once
// A rectangular opening of a product face bounded by four of its elements: side name -> element
// identifier. Side names: "bottom", "top", "exterior" (the left side) and "interior" (the right
// side). An element identifier is a key of the product's object table, which yields the element's
// scene object; one element may bound several domains, in the same or in different roles.
//
// Rectangles are measured in the plane of the members' parent from the elements' local positions
// and rotations and their unrotated boxes scaled by their own local scales (a parent's scale, a
// mirrored leaf pivot's included, applies to all four alike and is left out).
#include <string>

#include "geometry/DomainLimits.h"
#include "params/ObjectParameters.h"
#include "params/StringParameters.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

namespace Configuration {

struct SerializableDomain;

class Domain {
public:
    static constexpr const char* kBottom = "bottom";
    static constexpr const char* kTop = "top";
    static constexpr const char* kExterior = "exterior";
    static constexpr const char* kInterior = "interior";

    // The opening in the product's plane and the depth of its exterior member.
    struct ExtendedRect {
        Engine::Rect rect;
        float z = 0.0f;

        Engine::Vector3 position() const { return {rect.x, rect.y, z}; }
        static ExtendedRect zeroRect() { return {}; }
    };

    std::string reference;
    Quorvel::DynamicParameters::StringParameters contourElements;

    Domain() = default;
    explicit Domain(std::string domainReference);
    Domain(std::string domainReference, const std::string& bottom, const std::string& left, const std::string& top,
           const std::string& right);

    // Registers, in this order, "top", "exterior" (left), "interior" (right), "bottom".
    void SetDomainElements(const std::string& bottom, const std::string& left, const std::string& top, const std::string& right);
    // Registers one side (replacing the element of a side already present).
    void AddDomainElement(const std::string& posReference, const std::string& elementIdentifier);

    // The element identifier of a side; empty when the side is not set.
    std::string GetDomainElement(const std::string& side) const;
    // Whether elementID bounds this domain on any side.
    bool HasContourElement(const std::string& elementID) const;

    // The opening between the inner faces of the four members, read from the product's object
    // table. The zero rectangle when a side has no element or its element has no object.
    ExtendedRect GetDomainRect(const Quorvel::DynamicParameters::ObjectParameters& objects) const;
    // The opening measured without the rotations of the left and bottom members, with the zone
    // offsets of each side's element. Empty limits when a side has no element or object.
    DomainLimits GetDomainLimits(const Quorvel::DynamicParameters::ObjectParameters& objects) const;

    SerializableDomain ConvertToSerializableClass() const;
};

}  // namespace Configuration
