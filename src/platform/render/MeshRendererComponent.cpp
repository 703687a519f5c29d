#include "platform/render/MeshRendererComponent.h"

#include "platform/mesh/MeshHolder.h"

namespace Engine {

MeshRendererComponent::MeshRendererComponent(const MeshRendererComponent& other)
    : ComponentOf<MeshRendererComponent>(other),
      castShadows(other.castShadows),
      receiveShadows(other.receiveShadows),
      materials_(other.materials_) {}

void MeshRendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = false;
}

std::shared_ptr<Material> MeshRendererComponent::GetSharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRendererComponent::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
    ownMaterials_ = false;
}

const std::vector<std::shared_ptr<Material>>& MeshRendererComponent::GetMaterials() {
    if (!ownMaterials_) {
        for (auto& material : materials_) {
            if (!material) continue;
            auto copy = std::make_shared<Material>(*material);
            copy->name = material->name + " (Instance)";
            material = std::move(copy);
        }
        ownMaterials_ = true;
    }
    return materials_;
}

std::shared_ptr<Material> MeshRendererComponent::GetMaterial() {
    const auto& materials = GetMaterials();
    return materials.empty() ? nullptr : materials.front();
}

void MeshRendererComponent::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownMaterials_ = true;
}

void MeshRendererComponent::SetMaterial(std::shared_ptr<Material> material) {
    GetMaterials();
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

Bounds MeshRendererComponent::GetBounds() const {
    const SceneObject* object = GetObject();
    if (!object) return Bounds();
    const MeshHolder* holder = object->GetComponent<MeshHolder>();
    if (!holder || !holder->GetSharedMesh()) return Bounds(object->GetPosition(), Vector3::zero());
    return holder->GetSharedMesh()->GetBounds().Transformed(object->GetLocalToWorldMatrix());
}

}  // namespace Engine
