#include "geometry/ObjectTools.h"

#include <algorithm>

#include "geometry/SizeTools.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace Quorvel::Tools {

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// Depth first, each object before its children; stops when `visit` returns true.
template <class Visit>
bool Walk(SceneObject* object, Visit& visit) {
    if (visit(object)) return true;
    for (int i = 0; i < object->GetChildCount(); ++i)
        if (Walk(object->GetChild(i), visit)) return true;
    return false;
}

void AddDistinct(std::vector<std::shared_ptr<Engine::Material>>& list, const std::vector<std::shared_ptr<Engine::Material>>& materials) {
    for (const auto& material : materials)
        if (material && std::find(list.begin(), list.end(), material) == list.end()) list.push_back(material);
}

}  // namespace

SceneObject* ObjectTools::FindObjectInChildren(PartialString filter, std::string_view name, SceneObject* parent) {
    if (!parent) return nullptr;
    SceneObject* found = nullptr;
    auto visit = [&](SceneObject* object) {
        if (!DynamicParameters::PassesPartialString(filter, object->name, name)) return false;
        found = object;
        return true;
    };
    Walk(parent, visit);
    return found;
}

SceneObject* ObjectTools::FindObjectInChildren(std::string_view name, SceneObject* parent) {
    return FindObjectInChildren(PartialString::Identical, name, parent);
}

std::vector<SceneObject*> ObjectTools::FindObjectsInChildren(PartialString filter, std::string_view name, SceneObject* parent) {
    std::vector<SceneObject*> found;
    if (!parent) return found;
    auto visit = [&](SceneObject* object) {
        if (DynamicParameters::PassesPartialString(filter, object->name, name)) found.push_back(object);
        return false;
    };
    Walk(parent, visit);
    return found;
}

std::vector<SceneObject*> ObjectTools::FindObjectsInChildren(std::string_view name, SceneObject* parent) {
    return FindObjectsInChildren(PartialString::Identical, name, parent);
}

std::vector<std::shared_ptr<Engine::Material>> ObjectTools::GetHierarchyMaterials(SceneObject* object) {
    std::vector<std::shared_ptr<Engine::Material>> materials;
    if (!object) return materials;
    for (auto* renderer : object->GetComponentsInChildren<Engine::MeshRendererComponent>(true))
        AddDistinct(materials, renderer->GetMaterials());
    return materials;
}

std::vector<std::shared_ptr<Engine::Material>> ObjectTools::GetHierarchySharedMaterials(const SceneObject* object) {
    std::vector<std::shared_ptr<Engine::Material>> materials;
    if (!object) return materials;
    for (const auto* renderer : object->GetComponentsInChildren<Engine::MeshRendererComponent>(true))
        AddDistinct(materials, renderer->GetSharedMaterials());
    return materials;
}

void ObjectTools::SetPO(SceneObject* object, const Vector3& localPosition, const Engine::Quaternion& localRotation) {
    if (object) object->SetLocalPositionAndRotation(localPosition, localRotation);
}

SceneObject* ObjectTools::CreateFromTemplate(const SceneObject* templateObject, SceneObject* parent) {
    return CreateFromTemplate(templateObject, parent, Vector3::zero(), Engine::Quaternion::Identity(), Vector3::one());
}

SceneObject* ObjectTools::CreateFromTemplate(const SceneObject* templateObject, SceneObject* parent, const Vector3& localPosition) {
    return CreateFromTemplate(templateObject, parent, localPosition, Engine::Quaternion::Identity(), Vector3::one());
}

SceneObject* ObjectTools::CreateFromTemplate(const SceneObject* templateObject, SceneObject* parent, const Vector3& localPosition,
                                             const Engine::Quaternion& localRotation) {
    return CreateFromTemplate(templateObject, parent, localPosition, localRotation, Vector3::one());
}

SceneObject* ObjectTools::CreateFromTemplate(const SceneObject* templateObject, SceneObject* parent, const Vector3& localPosition,
                                             const Vector3& localScale) {
    return CreateFromTemplate(templateObject, parent, localPosition, Engine::Quaternion::Identity(), localScale);
}

SceneObject* ObjectTools::CreateFromTemplate(const SceneObject* templateObject, SceneObject* parent, const Vector3& localPosition,
                                             const Engine::Quaternion& localRotation, const Vector3& localScale) {
    if (!templateObject || !templateObject->GetRuntime()) return nullptr;
    SceneObject* copy = templateObject->GetRuntime()->Instantiate(templateObject, parent);
    if (!copy) return nullptr;
    copy->SetLocalPositionAndRotation(localPosition, localRotation);
    copy->SetLocalScale(localScale);
    return copy;
}

void ObjectTools::DestroyObject(SceneObject* object) {
    if (object) Engine::Destroy(object);
}

Vector3 ObjectTools::CreateObjectFromTemplate(const SceneObject* templateObject, const Vector3& rawPosition, Enums::Alignment alignment) {
    if (!templateObject || !templateObject->GetRuntime()) return rawPosition;
    SceneObject* copy = templateObject->GetRuntime()->Instantiate(templateObject, nullptr);
    if (!copy) return rawPosition;
    const BoundingBox box = SizeTools::GetLocalSceneBounds(copy, true);
    Vector3 position = rawPosition;
    switch (alignment) {
        case Enums::Alignment::xLeft: position.x -= box.GetMin().x; break;
        case Enums::Alignment::xCenter: position.x -= box.center.x; break;
        case Enums::Alignment::xRight: position.x -= box.GetMax().x; break;
        default: break;
    }
    copy->SetPosition(position);
    return position;
}

}  // namespace Quorvel::Tools
