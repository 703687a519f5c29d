#pragma once
// Draws the MeshHolder's mesh of its object: sub-mesh i with material i. The renderer keeps one
// list of materials. It starts as the shared materials (the same objects other renderers use);
// the first GetMaterials() replaces each of them by this renderer's own copy, named after the
// original with " (Instance)" added, and from then on both getters return those copies.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace Engine {

class MeshRendererComponent : public ComponentOf<MeshRendererComponent> {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    MeshRendererComponent() = default;
    // The copy uses the same materials and makes its own instances when it is asked for them.
    MeshRendererComponent(const MeshRendererComponent& other);

    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material (none when the list is empty).
    std::shared_ptr<Material> GetSharedMaterial() const;
    // Replaces the first material (or adds it to an empty list).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copies of its materials (made on the first call).
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // The first own material.
    std::shared_ptr<Material> GetMaterial();
    // Takes the given materials as this renderer's own: they are not copied again.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    void SetMaterial(std::shared_ptr<Material> material);
    // True once the list holds this renderer's own materials.
    bool HasOwnMaterials() const { return ownMaterials_; }

    // World-space box around the drawn mesh (an empty box at the object's position without mesh).
    Bounds GetBounds() const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownMaterials_ = false;
};

}  // namespace Engine
