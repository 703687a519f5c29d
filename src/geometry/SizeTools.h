#pragma once
// Sizes, scales and reference points of scene objects, measured on the box of their mesh.
//
// World scale here is the component-wise product of the object's own local scale and those of all
// its ancestors (negative on an axis that an odd number of them mirror). Boxes are in the object's
// own axes; with scale their centre and size are multiplied by the world scale, so a mirrored
// object has a negative size and min above max on that axis (see BoundingBox).
//
// Divisions by a zero scale are not guarded: they give infinities, which callers may filter with
// VectorTools::Validate. SetSize does guard a zero mesh extent (see there).
#include "geometry/Alignment.h"
#include "geometry/Axis.h"
#include "geometry/BoundingBox.h"
#include "geometry/Reference.h"
#include "platform/math/Vector3.h"

namespace Engine {
class SceneObject;
}

namespace Quorvel::Tools {

class SizeTools {
public:
    using Alignment = Enums::Alignment;

    // The mesh's stored box (not recomputed), in the object's own axes; with scale its centre and
    // size are multiplied by the world scale, no rotation applied. All zero without object or mesh.
    static BoundingBox GetLocalSceneBounds(const Engine::SceneObject* object, bool withScale);

    // Size of the mesh's box (recomputed first when the mesh is a unique copy), multiplied by the
    // world scale, or without scale by its signs only (a mirrored object reports a negative size).
    // Zero without mesh; without object also the warning "Requesting size of null object - return size zero".
    static Engine::Vector3 GetSize(const Engine::SceneObject* object, bool withScale);

    // Local or world scale; (1, 1, 1) and a warning without object.
    static Engine::Vector3 GetScale(const Engine::SceneObject* object, bool isLocal);
    // World scale / local scale: what the ancestors contribute.
    static Engine::Vector3 GetHierarchyScale(const Engine::SceneObject* object);
    static Engine::Vector3 ConvertGlobalToLocalScale(const Engine::SceneObject* object, const Engine::Vector3& globalScale);

    // Components that are exactly 0 become 1; a world scale is converted to a local one first.
    static void SetScale(Engine::SceneObject* object, Engine::Vector3 newScale, bool isLocalScale);
    static void ResetScale(Engine::SceneObject* object);
    // To a local (1, 1, 1), or to the local scale that gives a world scale of (1, 1, 1); then the
    // objects depending on it are placed again (Configuration::IElementProperties).
    static void ResetScale(Engine::SceneObject* object, bool inLocalSpace);

    // Changes one axis of the world size.
    static void SetSize(Engine::SceneObject* object, Enums::Axis axis, float size);
    static void SetSize(Engine::SceneObject* object, const Engine::Vector3& newSize);
    // Turns a wanted size into a local scale: ratio = newSize / stored mesh size ((1, 1, 1)
    // without mesh), a ratio component of exactly 0 becoming 1; the local scale is the ratio
    // divided by the hierarchy scale when the size is absolute (the world size then equals
    // newSize), else the ratio itself. On an axis where the mesh has no extent the local scale is
    // kept, with a warning naming the object when a non-zero size was asked there.
    static void SetSize(Engine::SceneObject* object, const Engine::Vector3& newSize, bool isAbsoluteSize);

    // Centre of the mesh's stored box, unscaled; zero without mesh.
    static Engine::Vector3 GetLocalCenter(const Engine::SceneObject* object);

    // The offset along the alignment's axis that brings the alignment's reference point of the
    // scaled box onto the pivot, turned by the world (or local) rotation; 0 for OnTheSpot, the
    // size members and a missing target.
    static float GetAdjustedValue(const Engine::SceneObject* target, Alignment alignment, bool applyGlobalRotation = true);
    // |reference coordinate| of the scaled box on the alignment's axis, never rotated (the flag is
    // accepted and ignored). OnTheSpot logs "OnTheSpot" and gives 0; the size members give 0.
    static float GetExtentFromPivot(const Engine::SceneObject* target, Alignment alignment, bool applyGlobalRotation = false);
    // rawPosition + the turned offset vector of GetAdjustedValue.
    static Engine::Vector3 GetAdjustedPosition(const Engine::SceneObject* target, const Engine::Vector3& rawPosition,
                                               Alignment alignment, bool applyGlobalRotation = true);
    // rawPosition with x or y shifted by the template's scaled box (x and y members only).
    static Engine::Vector3 GetAdjustedPosition(const Engine::Vector3& rawPosition, Alignment alignment,
                                               const Engine::SceneObject* templateObject);
    // baseSize with one component reduced by |a coordinate| of the reference object's scaled box
    // (x and y members, sizes included).
    static Engine::Vector3 AdjustSize(const Engine::Vector3& baseSize, const Engine::SceneObject* referenceObject,
                                      Enums::Reference reference);
};

}  // namespace Quorvel::Tools
