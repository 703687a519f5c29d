#include "geometry/SizeTools.h"

#include <cmath>
#include <optional>

#include "geometry/IElementProperties.h"
#include "geometry/MeshTools.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/mesh/MeshHolder.h"

namespace Quorvel::Tools {

namespace {

using Engine::Vector3;
using Enums::Alignment;

// Component-wise product of the local scales from the object up to its root.
Vector3 WorldScale(const Engine::SceneObject& object) {
    Vector3 scale = object.GetLocalScale();
    for (const Engine::SceneObject* parent = object.GetParent(); parent; parent = parent->GetParent())
        scale = Vector3::Scale(scale, parent->GetLocalScale());
    return scale;
}

Vector3 Signs(const Vector3& v) { return {Engine::Mathf::Sign(v.x), Engine::Mathf::Sign(v.y), Engine::Mathf::Sign(v.z)}; }

Vector3 Divide(const Vector3& a, const Vector3& b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

constexpr const char* kAxisNames[3] = {"x", "y", "z"};

const Engine::Mesh* StoredMesh(const Engine::SceneObject* object) {
    if (!object) return nullptr;
    const auto* holder = object->GetComponent<Engine::MeshHolder>();
    return holder ? holder->GetSharedMesh().get() : nullptr;
}

struct AxisReference {
    int axis;
    float coordinate;
};

// The reference coordinate of an alignment on the box; none for OnTheSpot and the size members.
std::optional<AxisReference> ReferenceCoordinate(const BoundingBox& box, Alignment alignment) {
    const Vector3 min = box.GetMin();
    const Vector3 max = box.GetMax();
    switch (alignment) {
        case Alignment::xLeft: return AxisReference{0, min.x};
        case Alignment::xCenter: return AxisReference{0, box.center.x};
        case Alignment::xRight: return AxisReference{0, max.x};
        case Alignment::yTop: return AxisReference{1, max.y};
        case Alignment::yMiddle: return AxisReference{1, box.center.y};
        case Alignment::yBottom: return AxisReference{1, min.y};
        case Alignment::zFront: return AxisReference{2, max.z};
        case Alignment::zBack: return AxisReference{2, min.z};
        case Alignment::zMiddle: return AxisReference{2, box.center.z};
        case Alignment::OnTheSpot:
        case Alignment::xSize:
        case Alignment::ySize:
        case Alignment::zSize: break;
    }
    return std::nullopt;
}

// The axis a member names by its first letter; none for OnTheSpot.
std::optional<int> AxisOf(Alignment alignment) {
    switch (alignment) {
        case Alignment::xLeft:
        case Alignment::xCenter:
        case Alignment::xRight:
        case Alignment::xSize: return 0;
        case Alignment::yTop:
        case Alignment::yMiddle:
        case Alignment::yBottom:
        case Alignment::ySize: return 1;
        case Alignment::zFront:
        case Alignment::zBack:
        case Alignment::zMiddle:
        case Alignment::zSize: return 2;
        case Alignment::OnTheSpot: break;
    }
    return std::nullopt;
}

// Minus the reference coordinate on its axis, turned by the target's world or local rotation.
Vector3 RotatedOffset(const Engine::SceneObject* target, Alignment alignment, bool applyGlobalRotation) {
    if (!target) return Vector3::zero();
    Vector3 offset;
    if (const auto reference = ReferenceCoordinate(SizeTools::GetLocalSceneBounds(target, true), alignment))
        offset[reference->axis] = -reference->coordinate;
    const Engine::Quaternion& rotation = applyGlobalRotation ? target->GetRotation() : target->GetLocalRotation();
    return rotation * offset;
}

}  // namespace

BoundingBox SizeTools::GetLocalSceneBounds(const Engine::SceneObject* object, bool withScale) {
    const Engine::Mesh* mesh = StoredMesh(object);
    if (!mesh) return {};
    BoundingBox box = BoundingBox::FromBounds(mesh->GetBounds());
    if (withScale) {
        const Vector3 scale = WorldScale(*object);
        box.center = Vector3::Scale(box.center, scale);
        box.size = Vector3::Scale(box.size, scale);
    }
    return box;
}

Vector3 SizeTools::GetSize(const Engine::SceneObject* object, bool withScale) {
    if (!object) {
        Engine::Log::Warning("Requesting size of null object - return size zero");
        return Vector3::zero();
    }
    const auto* holder = object->GetComponent<Engine::MeshHolder>();
    Engine::Mesh* mesh = holder ? holder->GetSharedMesh().get() : nullptr;
    if (!mesh) return Vector3::zero();
    if (!MeshTools::isOriginalMesh(holder->GetSharedMesh())) mesh->RecalculateBounds();
    const Vector3 size = mesh->GetBounds().GetSize();
    const Vector3 scale = WorldScale(*object);
    return Vector3::Scale(size, withScale ? scale : Signs(scale));
}

Vector3 SizeTools::GetScale(const Engine::SceneObject* object, bool isLocal) {
    if (!object) {
        Engine::Log::Warning("Requesting scale of null object - return scale one");
        return Vector3::one();
    }
    return isLocal ? object->GetLocalScale() : WorldScale(*object);
}

Vector3 SizeTools::GetHierarchyScale(const Engine::SceneObject* object) {
    return Divide(GetScale(object, false), GetScale(object, true));
}

Vector3 SizeTools::ConvertGlobalToLocalScale(const Engine::SceneObject* object, const Vector3& globalScale) {
    return Divide(globalScale, GetHierarchyScale(object));
}

void SizeTools::SetScale(Engine::SceneObject* object, Vector3 newScale, bool isLocalScale) {
    if (!object) return;
    for (int i = 0; i < 3; ++i)
        if (newScale[i] == 0.0f) newScale[i] = 1.0f;
    if (!isLocalScale) newScale = ConvertGlobalToLocalScale(object, newScale);
    object->SetLocalScale(newScale);
}

void SizeTools::ResetScale(Engine::SceneObject* object) {
    if (object) object->SetLocalScale(Vector3::one());
}

void SizeTools::ResetScale(Engine::SceneObject* object, bool inLocalSpace) {
    if (!object) return;
    object->SetLocalScale(inLocalSpace ? Vector3::one() : ConvertGlobalToLocalScale(object, Vector3::one()));
    if (auto* properties = object->GetComponent<Configuration::IElementProperties>()) properties->UpdateDependencyTransforms();
}

void SizeTools::SetSize(Engine::SceneObject* object, Enums::Axis axis, float size) {
    if (!object) return;
    Vector3 wanted = GetSize(object, true);
    wanted[static_cast<int>(axis)] = size;
    SetSize(object, wanted, true);
}

void SizeTools::SetSize(Engine::SceneObject* object, const Vector3& newSize) { SetSize(object, newSize, true); }

void SizeTools::SetSize(Engine::SceneObject* object, const Vector3& newSize, bool isAbsoluteSize) {
    if (!object) return;
    const Engine::Mesh* mesh = StoredMesh(object);
    const Vector3 meshSize = mesh ? mesh->GetBounds().GetSize() : Vector3::one();
    const Vector3 hierarchyScale = GetHierarchyScale(object);
    Vector3 scale = object->GetLocalScale();
    for (int i = 0; i < 3; ++i) {
        // A mesh that is flat on this axis (the box of an assembly with no part counted there)
        // stays flat whatever its scale: dividing by its zero extent would give an infinite
        // scale, so the scale it has is kept. Asking for no size there is already met.
        if (meshSize[i] == 0.0f) {
            if (newSize[i] != 0.0f)
                Engine::Log::Warning("Setting size of " + object->name + " - its mesh has no extent on " + kAxisNames[i] +
                                     ", scale kept on that axis");
            continue;
        }
        float ratio = newSize[i] / meshSize[i];
        if (ratio == 0.0f) ratio = 1.0f;
        // The scale above the object is unknown where it or its own scale is 0 on this axis (0/0),
        // and no scale makes a size under a parent of scale 0: keep the scale there too.
        if (isAbsoluteSize && !(std::isfinite(hierarchyScale[i]) && hierarchyScale[i] != 0.0f)) {
            Engine::Log::Warning("Setting size of " + object->name + " - the scale above it on " + kAxisNames[i] +
                                 " is unknown or 0, scale kept on that axis");
            continue;
        }
        scale[i] = isAbsoluteSize ? ratio / hierarchyScale[i] : ratio;
    }
    object->SetLocalScale(scale);
}

Vector3 SizeTools::GetLocalCenter(const Engine::SceneObject* object) {
    const Engine::Mesh* mesh = StoredMesh(object);
    return mesh ? mesh->GetBounds().center : Vector3::zero();
}

float SizeTools::GetAdjustedValue(const Engine::SceneObject* target, Alignment alignment, bool applyGlobalRotation) {
    const auto axis = AxisOf(alignment);
    if (!axis || !target) return 0.0f;
    return RotatedOffset(target, alignment, applyGlobalRotation)[*axis];
}

float SizeTools::GetExtentFromPivot(const Engine::SceneObject* target, Alignment alignment, bool applyGlobalRotation) {
    (void)applyGlobalRotation;  // the extent is read on the unrotated box
    if (alignment == Alignment::OnTheSpot) {
        Engine::Log::Info("OnTheSpot");
        return 0.0f;
    }
    const auto reference = ReferenceCoordinate(GetLocalSceneBounds(target, true), alignment);
    return reference ? std::fabs(reference->coordinate) : 0.0f;
}

Vector3 SizeTools::GetAdjustedPosition(const Engine::SceneObject* target, const Vector3& rawPosition, Alignment alignment,
                                       bool applyGlobalRotation) {
    return rawPosition + RotatedOffset(target, alignment, applyGlobalRotation);
}

Vector3 SizeTools::GetAdjustedPosition(const Vector3& rawPosition, Alignment alignment, const Engine::SceneObject* templateObject) {
    const BoundingBox box = GetLocalSceneBounds(templateObject, true);
    const auto reference = ReferenceCoordinate(box, alignment);
    if (!reference || reference->axis == 2) return rawPosition;
    Vector3 result = rawPosition;
    result[reference->axis] -= reference->coordinate;
    return result;
}

Vector3 SizeTools::AdjustSize(const Vector3& baseSize, const Engine::SceneObject* referenceObject, Enums::Reference reference) {
    using Enums::Reference;
    const BoundingBox box = GetLocalSceneBounds(referenceObject, true);
    const Vector3 min = box.GetMin();
    const Vector3 max = box.GetMax();
    Vector3 result = baseSize;
    switch (reference) {
        case Reference::xLeft: result.x -= std::fabs(min.x); break;
        case Reference::xCenter: result.x -= std::fabs(box.center.x); break;
        case Reference::xRight: result.x -= std::fabs(max.x); break;
        case Reference::xSize: result.x -= std::fabs(box.size.x); break;
        case Reference::yTop: result.y -= std::fabs(max.y); break;
        case Reference::yMiddle: result.y -= std::fabs(box.center.y); break;
        case Reference::yBottom: result.y -= std::fabs(min.y); break;
        case Reference::ySize: result.y -= std::fabs(box.size.y); break;
        default: break;
    }
    return result;
}

}  // namespace Quorvel::Tools
