#include "product/ElementProperties.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "geometry/BoundingBox.h"
#include "geometry/SizeTools.h"
#include "geometry/VectorTools.h"
#include "platform/core/Log.h"
#include "platform/math/Matrix4x4.h"

namespace Configuration {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Quorvel::Tools::BoundingBox;
using Quorvel::Tools::SizeTools;
using Quorvel::Tools::VectorTools;

constexpr float kLeftOut = -1.0f;
constexpr float kZeroOffsetSqrLength = 1e-10f;

float SignOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

// The point of a box at the given fractions per axis; the axes set to -1 contribute zero.
Vector3 PointOnBox(const BoundingBox& box, const Vector3& fractions) {
    const Vector3 min = box.GetMin();
    Vector3 point;
    for (int axis = 0; axis < 3; ++axis)
        point[axis] = fractions[axis] == kLeftOut ? 0.0f : min[axis] + box.size[axis] * fractions[axis];
    return point;
}

// The point of a box at the given fractions per axis, every axis taken as it is.
Vector3 PlainPointOnBox(const BoundingBox& box, const Vector3& fractions) {
    return box.GetMin() + Vector3::Scale(box.size, fractions);
}

}  // namespace

// ---- Dependency ----

ElementProperties::Dependency::Dependency(SceneObject* dependencyObject, bool setParent, const Vector3& anchorPoint,
                                          const Vector3& offsetToAnchor)
    : dependency(dependencyObject), anchor(anchorPoint), positionToAnchor(offsetToAnchor), isParent(setParent) {}

ElementProperties::Dependency::Dependency(SceneObject* dependencyObject, bool setParent, const Vector3& anchorPoint,
                                          SceneObject* positionToAnchorRef)
    : dependency(dependencyObject), anchor(anchorPoint), positionToAnchorByReference(positionToAnchorRef), isParent(setParent) {}

void ElementProperties::Dependency::Reset() {
    dependency.Reset();
    anchor = Vector3(kLeftOut, kLeftOut, kLeftOut);
    positionToAnchor = Vector3::zero();
    positionToAnchorByReference.Reset();
    isParent = false;
}

// ---- per frame ----

void ElementProperties::Update() {
    SceneObject* own = GetObject();
    UpdateDependencyTransforms(own);
    if (own) previousScale = own->GetLocalScale();
}

void ElementProperties::RemapReferences(const Engine::CloneMap& map) {
    for (Dependency& entry : dependencies) {
        map.Remap(entry.dependency);
        map.Remap(entry.anchorReference);
        map.Remap(entry.positionToAnchorByReference);
    }
}

// ---- placing dependents ----

void ElementProperties::UpdateDependencyTransforms(SceneObject* parent) {
    if (!parent) return;
    const auto* properties = parent->GetComponent<ElementProperties>();
    if (!properties) return;
    // Each entry is copied before it is placed and the list is read by index, so an entry added
    // or removed meanwhile never leaves a stale iterator behind.
    for (std::size_t i = 0; i < properties->dependencies.size(); ++i) {
        const Dependency entry = properties->dependencies[i];
        UpdateDependencyTransform(parent, entry);
    }
}

void ElementProperties::UpdateHierarchyDependencies(SceneObject* masterObject) {
    if (!masterObject) return;
    std::vector<Engine::Ref<SceneObject>> elements;
    for (ElementProperties* properties : masterObject->GetComponentsInChildren<ElementProperties>(true))
        elements.emplace_back(properties->GetObject());
    for (const auto& element : elements) UpdateDependencyTransforms(element.Get());
}

void ElementProperties::UpdateDependencyTransform(SceneObject* parent, const Dependency& dependency) {
    SceneObject* dependent = dependency.dependency.Get();
    if (!dependent || !parent) return;

    if (dependency.isParent) dependent->SetParent(parent, true);

    const Vector3 position = GetDependencyPosition(parent, dependency);

    const Vector3 scale = dependent->GetLocalScale();
    dependent->SetLocalScale({std::abs(scale.x) * SignOf(dependency.scalingModifier.x),
                              std::abs(scale.y) * SignOf(dependency.scalingModifier.y),
                              std::abs(scale.z) * SignOf(dependency.scalingModifier.z)});

    const Vector3 localScale = parent->GetLocalScale();
    const Vector3 hierarchyScale = SizeTools::GetHierarchyScale(parent);
    const Vector3 unscaled(position.x / localScale.x / hierarchyScale.x, position.y / localScale.y / hierarchyScale.y,
                           position.z / localScale.z / hierarchyScale.z);
    const Engine::Matrix4x4 parentWorld =
        Engine::Matrix4x4::TRS(parent->GetPosition(), parent->GetRotation(), parent->GetLossyScale());
    dependent->SetPosition(parentWorld.MultiplyPoint3x4(unscaled));
    dependent->SetRotation(parent->GetRotation());

    SizeTools::SetSize(dependent, SizeTools::GetSize(dependent, dependency.scaleWithParent));
}

Vector3 ElementProperties::GetDependencyPosition(const SceneObject* parent, const Dependency& dependency) {
    if (!parent) return Vector3::zero();
    const SceneObject* anchorReference = dependency.anchorReference.Get();
    const SceneObject* anchorObject = anchorReference ? anchorReference : parent;
    const SceneObject* dependent = dependency.dependency.Get();
    const BoundingBox anchorBox = SizeTools::GetLocalSceneBounds(anchorObject, true);

    if (const SceneObject* byReference = dependency.positionToAnchorByReference.Get()) {
        const Vector3 dependentScale = dependent ? dependent->GetLocalScale() : Vector3::one();
        return anchorObject->GetLocalPosition() -
               VectorTools::SignComponents(byReference->GetLocalPosition(), dependentScale, Vector3::one());
    }

    Vector3 offset = Vector3::zero();
    if (anchorReference) {
        if (!dependency.isParent) offset = anchorReference->GetPosition() - parent->GetPosition();
    } else if (!dependency.isParent) {
        // A dependent that is neither parented nor anchored on a reference stays on the element's pivot.
        return Vector3::zero();
    }

    const BoundingBox ownBox = SizeTools::GetLocalSceneBounds(dependent, false);
    return offset + dependency.positionToAnchor + PointOnBox(anchorBox, dependency.anchor) -
           PointOnBox(ownBox, dependency.localReference);
}

// ---- queries ----

std::optional<std::vector<ElementProperties::Dependency>> ElementProperties::GetDependencies(const SceneObject* parent) {
    if (!parent) return std::nullopt;
    const auto* properties = parent->GetComponent<ElementProperties>();
    if (!properties) return std::nullopt;
    return properties->dependencies;
}

ElementProperties::Dependency* ElementProperties::GetDependency(const SceneObject* parent, int dependencyIndex) {
    if (!parent) return nullptr;
    auto* properties = parent->GetComponent<ElementProperties>();
    if (!properties) return nullptr;
    if (dependencyIndex < 0 || static_cast<std::size_t>(dependencyIndex) >= properties->dependencies.size())
        throw std::out_of_range("GetDependency - index " + std::to_string(dependencyIndex) + " outside the " +
                                std::to_string(properties->dependencies.size()) + " dependencies of " + parent->name);
    return &properties->dependencies[static_cast<std::size_t>(dependencyIndex)];
}

bool ElementProperties::HasDependency(const SceneObject* parent, const SceneObject* dependency) {
    if (!parent || !dependency) {
        Engine::Log::Warning("HasDependency - parent or dependency is null");
        return false;
    }
    const auto* properties = parent->GetComponent<ElementProperties>();
    if (!properties) return false;
    for (const Dependency& entry : properties->dependencies)
        if (entry.dependency.Get() == dependency) return true;
    return false;
}

Vector3 ElementProperties::GetDependencyPosition(const SceneObject* parent, int dependencyIndex) {
    if (!parent) return Vector3::zero();
    const auto* properties = parent->GetComponent<ElementProperties>();
    Engine::Log::Info("GetDependencyPosition - parent " + parent->name +
                      (properties ? " - ElementProperties with " + std::to_string(properties->dependencies.size()) + " dependencies"
                                  : std::string(" - no ElementProperties")));
    if (!properties || dependencyIndex < 0 || static_cast<std::size_t>(dependencyIndex) >= properties->dependencies.size())
        return Vector3::zero();
    const Dependency& dependency = properties->dependencies[static_cast<std::size_t>(dependencyIndex)];
    if (!dependency.dependency) return Vector3::zero();

    if (const SceneObject* byReference = dependency.positionToAnchorByReference.Get()) {
        const SceneObject* anchorObject = dependency.anchorReference ? dependency.anchorReference.Get() : parent;
        return anchorObject->GetPosition() + byReference->GetLocalPosition();
    }
    return PlainPointOnBox(SizeTools::GetLocalSceneBounds(parent, true), dependency.anchor) + dependency.positionToAnchor;
}

Vector3 ElementProperties::GetActiveDependencyPosition(const SceneObject* parent, const Dependency& dependency) {
    if (!parent) return Vector3::zero();
    Engine::Log::Info("GetActiveDependencyPosition - parent " + parent->name);
    if (!parent->GetComponent<ElementProperties>() || !dependency.dependency) return Vector3::zero();

    const SceneObject* anchorObject = dependency.anchorReference ? dependency.anchorReference.Get() : parent;
    if (const SceneObject* byReference = dependency.positionToAnchorByReference.Get())
        return anchorObject->GetPosition() + byReference->GetLocalPosition();

    Vector3 position = PlainPointOnBox(SizeTools::GetLocalSceneBounds(anchorObject, true), dependency.anchor) +
                       dependency.positionToAnchor;
    if (!dependency.isParent) {
        const Vector3 offset = anchorObject->GetPosition() - parent->GetPosition();
        Engine::Log::Info("GetActiveDependencyPosition - offset from " + parent->name + " to " + anchorObject->name + " " +
                          offset.ToString());
        position += offset;
    }
    return position;
}

// ---- zone offsets ----

void ElementProperties::SetZoneOffsetData(SceneObject* obj, std::int32_t zone, const Vector3& offset) {
    if (!obj) return;
    auto* properties = obj->GetComponent<ElementProperties>();
    if (!properties) {
        properties = obj->AddComponent<ElementProperties>();
        Engine::Log::Info("ElementProperties added to " + obj->name);
        if (!properties) return;
    }
    const bool isZero = offset.SqrMagnitude() < kZeroOffsetSqrLength;
    auto& entries = properties->zoneOffsetData;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->zoneID != zone) continue;
        if (isZero)
            entries.erase(it);
        else
            it->offset = offset;
        return;
    }
    if (!isZero) entries.emplace_back(zone, offset);
}

}  // namespace Configuration
