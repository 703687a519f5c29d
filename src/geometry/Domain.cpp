#include "geometry/Domain.h"

#include <algorithm>
#include <utility>

#include "geometry/IElementProperties.h"
#include "geometry/SerializableDomain.h"
#include "geometry/SizeTools.h"
#include "platform/core/SceneObject.h"

namespace Configuration {

namespace {

using Engine::SceneObject;
using Quorvel::DynamicParameters::ObjectParameters;
using Quorvel::Tools::BoundingBox;
using Quorvel::Tools::SizeTools;

// The scene object of a side's element; none when the side is not set or names no object.
const SceneObject* SideObject(const Domain& domain, const char* side, const ObjectParameters& objects) {
    const std::string element = domain.GetDomainElement(side);
    if (element.empty()) return nullptr;
    return objects.GetByID(element).Get();
}

// The member's box as it lies in its parent, where positions and rotations are measured: scaled
// by its own local scale only. The ancestors' scales are common to the four sides; a mirrored
// leaf pivot (scale x -1) would otherwise flip the box of every member below it along the
// member's own x axis, which for a rail lying along the leaf is its height.
BoundingBox ScaledBox(const SceneObject* element) {
    BoundingBox box = SizeTools::GetLocalSceneBounds(element, false);
    box.center = Engine::Vector3::Scale(box.center, element->GetLocalScale());
    box.size = Engine::Vector3::Scale(box.size, element->GetLocalScale());
    return box;
}

std::vector<ZoneOffsetData> ZoneOffsets(const SceneObject* element) {
    const auto* properties = element->GetComponent<IElementProperties>();
    return properties ? properties->GetZoneOffsetData() : std::vector<ZoneOffsetData>{};
}

}  // namespace

Domain::Domain(std::string domainReference) : reference(std::move(domainReference)) {}

Domain::Domain(std::string domainReference, const std::string& bottom, const std::string& left, const std::string& top,
               const std::string& right)
    : reference(std::move(domainReference)) {
    SetDomainElements(bottom, left, top, right);
}

void Domain::SetDomainElements(const std::string& bottom, const std::string& left, const std::string& top, const std::string& right) {
    contourElements.Register(kTop, top);
    contourElements.Register(kExterior, left);
    contourElements.Register(kInterior, right);
    contourElements.Register(kBottom, bottom);
}

void Domain::AddDomainElement(const std::string& posReference, const std::string& elementIdentifier) {
    contourElements.Register(posReference, elementIdentifier);
}

std::string Domain::GetDomainElement(const std::string& side) const { return contourElements.GetByID(side); }

bool Domain::HasContourElement(const std::string& elementID) const {
    const auto& values = contourElements.GetValuesList();
    return std::find(values.begin(), values.end(), elementID) != values.end();
}

Domain::ExtendedRect Domain::GetDomainRect(const ObjectParameters& objects) const {
    // Sides in the order exterior, bottom, top, interior; the first missing one ends it.
    const SceneObject* exterior = SideObject(*this, kExterior, objects);
    if (!exterior) return ExtendedRect::zeroRect();
    ExtendedRect result;
    result.z = exterior->GetLocalPosition().z;
    // The inner (right) face of the left member.
    result.rect.x = exterior->GetLocalPosition().x + (exterior->GetLocalRotation() * ScaledBox(exterior).GetMax()).x;

    const SceneObject* bottom = SideObject(*this, kBottom, objects);
    if (!bottom) return ExtendedRect::zeroRect();
    // The bottom member is measured along its own x axis; the larger half-extent counts.
    const BoundingBox bottomBox = ScaledBox(bottom);
    result.rect.y = bottom->GetLocalPosition().y + std::max(-bottomBox.GetMin().x, bottomBox.GetMax().x);

    const SceneObject* top = SideObject(*this, kTop, objects);
    if (!top) return ExtendedRect::zeroRect();
    result.rect.height = top->GetLocalPosition().y - ScaledBox(top).GetMax().x - result.rect.y;

    const SceneObject* interior = SideObject(*this, kInterior, objects);
    if (!interior) return ExtendedRect::zeroRect();
    const BoundingBox interiorBox = ScaledBox(interior);
    const Engine::Quaternion& turn = interior->GetLocalRotation();
    result.rect.width = interior->GetLocalPosition().x + std::min(0.0f, (turn * interiorBox.GetMin()).x) +
                        std::min(0.0f, (turn * interiorBox.GetMax()).x) - result.rect.x;
    return result;
}

DomainLimits Domain::GetDomainLimits(const ObjectParameters& objects) const {
    const SceneObject* exterior = SideObject(*this, kExterior, objects);
    if (!exterior) return {};
    const SceneObject* bottom = SideObject(*this, kBottom, objects);
    if (!bottom) return {};
    const SceneObject* top = SideObject(*this, kTop, objects);
    if (!top) return {};
    const SceneObject* interior = SideObject(*this, kInterior, objects);
    if (!interior) return {};

    DomainLimits limits;
    limits.rect.x = exterior->GetLocalPosition().x + ScaledBox(exterior).GetMax().x;
    limits.rect.y = bottom->GetLocalPosition().y - ScaledBox(bottom).GetMin().x;
    limits.rect.height = top->GetLocalPosition().y - ScaledBox(top).GetMax().x - limits.rect.y;
    limits.rect.width = interior->GetLocalPosition().x + (interior->GetLocalRotation() * ScaledBox(interior).GetMin()).x - limits.rect.x;
    limits.exteriorOffsetData = ZoneOffsets(exterior);
    limits.bottomOffsetData = ZoneOffsets(bottom);
    limits.interiorOffsetData = ZoneOffsets(interior);
    limits.topOffsetData = ZoneOffsets(top);
    return limits;
}

SerializableDomain Domain::ConvertToSerializableClass() const {
    SerializableDomain stored;
    stored.reference = reference;
    stored.contourElements = contourElements.ConvertToSerializableClass();
    return stored;
}

}  // namespace Configuration
