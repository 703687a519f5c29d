#pragma once
// Keeps objects that depend on an element (handles, caps, fittings) attached to anchor points of
// the element's box every frame, and stores the per-zone offsets that reshape the element's mesh.
//
// An anchor is given per axis as a fraction of a box: 0 at its minimum, 1 at its maximum; -1 leaves
// the axis out. The anchor box is the anchor reference's (the element's own when there is none);
// the dependent's own box gives the point of the dependent that goes onto the anchor.
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/IElementProperties.h"
#include "geometry/ZoneOffsetData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Configuration {

class ElementProperties : public Engine::ComponentOf<ElementProperties>, public IElementProperties {
public:
    using ZoneOffsetData = Configuration::ZoneOffsetData;
    using ObjectRef = Engine::Ref<Engine::SceneObject>;

    // One object that follows the element.
    struct Dependency {
        ObjectRef dependency;
        // The object whose box gives the anchor; the element itself when none.
        ObjectRef anchorReference;
        Engine::Vector3 anchor{-1.0f, -1.0f, -1.0f};
        Engine::Vector3 localReference{-1.0f, -1.0f, -1.0f};
        // Added to the anchor.
        Engine::Vector3 positionToAnchor{0.0f, 0.0f, 0.0f};
        // When set, the dependent is placed by this object's local position instead of by boxes.
        ObjectRef positionToAnchorByReference;
        // Per axis, the sign given to the dependent's scale (zero counts as positive).
        Engine::Vector3 scalingModifier{1.0f, 1.0f, 1.0f};
        // The element becomes the dependent's parent.
        bool isParent = false;
        // The dependent keeps its size including the scale it inherits.
        bool scaleWithParent = false;

        Dependency() = default;
        Dependency(Engine::SceneObject* dependencyObject, bool setParent, const Engine::Vector3& anchorPoint,
                   const Engine::Vector3& offsetToAnchor);
        Dependency(Engine::SceneObject* dependencyObject, bool setParent, const Engine::Vector3& anchorPoint,
                   Engine::SceneObject* positionToAnchorRef);

        // Back to no dependent, no anchor, no offset, no reference object, not parented.
        void Reset();
    };

    std::vector<Dependency> dependencies;
    // Per-zone offsets of the element's mesh.
    std::vector<ZoneOffsetData> zoneOffsetData;
    // The element's local scale at the end of the last update.
    Engine::Vector3 previousScale;

    // IElementProperties
    const std::vector<ZoneOffsetData>& GetZoneOffsetData() const override { return zoneOffsetData; }
    void UpdateDependencyTransforms() override { UpdateDependencyTransforms(GetObject()); }

    // Places every dependency of the parent's ElementProperties, in order; nothing without one.
    static void UpdateDependencyTransforms(Engine::SceneObject* parent);
    // UpdateDependencyTransforms for masterObject and every object below it (inactive ones too)
    // that has an ElementProperties.
    static void UpdateHierarchyDependencies(Engine::SceneObject* masterObject);
    // Parents (when asked), signs the scale, places, turns and sizes back one dependent.
    static void UpdateDependencyTransform(Engine::SceneObject* parent, const Dependency& dependency);
    // The dependent's position relative to the parent, before the parent's scale is taken out.
    static Engine::Vector3 GetDependencyPosition(const Engine::SceneObject* parent, const Dependency& dependency);

    // A copy of the parent's dependency list; none without parent or component.
    static std::optional<std::vector<Dependency>> GetDependencies(const Engine::SceneObject* parent);
    // The stored dependency at that index; none without parent or component. An index outside
    // the list throws std::out_of_range.
    static Dependency* GetDependency(const Engine::SceneObject* parent, int dependencyIndex);
    // Whether some dependency of the parent has that dependent object. A missing argument logs
    // the warning "HasDependency - parent or dependency is null"; false then and without component.
    static bool HasDependency(const Engine::SceneObject* parent, const Engine::SceneObject* dependency);
    // The plain anchor of the indexed dependency on the parent's own box (no reference point, no
    // left-out axes), or the anchor reference's world position plus the reference object's local
    // position. Zero when parent, dependency, its object or the component is missing.
    static Engine::Vector3 GetDependencyPosition(const Engine::SceneObject* parent, int dependencyIndex);
    // As the previous one on the anchor reference's box, with the world offset from the parent
    // to the anchor reference added unless the element is the dependent's parent.
    static Engine::Vector3 GetActiveDependencyPosition(const Engine::SceneObject* parent, const Dependency& dependency);

    // Sets, replaces or (with a zero offset) removes the offset of one zone of obj's element,
    // adding the component when obj has none. Nothing for a missing obj.
    static void SetZoneOffsetData(Engine::SceneObject* obj, std::int32_t zone, const Engine::Vector3& offset);

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Update() override;
};

}  // namespace Configuration
