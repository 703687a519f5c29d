#include "PlaceholderGate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"

namespace App {

using namespace Engine;

namespace {

SceneObject* AddBox(const std::string& name, SceneObject* parent, const Vector3& centre, const Vector3& size,
                    const std::shared_ptr<Material>& material) {
    SceneObject* object = CreateObject(name, parent);
    object->SetLocalPosition(centre);
    object->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreateBox(size));
    object->AddComponent<MeshRendererComponent>()->SetSharedMaterial(material);
    return object;
}

// One leaf, its local origin at its bottom-left corner on the frame's middle plane.
void BuildLeaf(SceneObject* leaf, const GateMeasures& m, const std::shared_ptr<Material>& paint) {
    const float w = m.leafWidth, h = m.leafHeight, d = m.frameDepth;
    AddBox("Stile hinge side", leaf, Vector3(m.stileWidth / 2, h / 2, 0), Vector3(m.stileWidth, h, d), paint);
    AddBox("Stile lock side", leaf, Vector3(w - m.stileWidth / 2, h / 2, 0), Vector3(m.stileWidth, h, d), paint);
    const float railLength = w - 2 * m.stileWidth;
    AddBox("Bottom rail", leaf, Vector3(w / 2, m.railHeight / 2, 0), Vector3(railLength, m.railHeight, d), paint);
    AddBox("Top rail", leaf, Vector3(w / 2, h - m.railHeight / 2, 0), Vector3(railLength, m.railHeight, d), paint);
    // A middle rail holds the bars; it sits low, as on most barred gates.
    const float middleY = 0.28f * h;
    AddBox("Middle rail", leaf, Vector3(w / 2, middleY, 0), Vector3(railLength, m.railHeight, d * 0.8f), paint);

    const float barLength = h - 2 * m.railHeight;
    const int bars = std::max(1, static_cast<int>(std::ceil(railLength / m.barSpacing)) - 1);
    const float pitch = railLength / static_cast<float>(bars + 1);
    for (int i = 1; i <= bars; ++i) {
        const float x = m.stileWidth + pitch * static_cast<float>(i);
        AddBox("Bar " + std::to_string(i), leaf, Vector3(x, h / 2, 0), Vector3(m.barSection, barLength, m.barSection), paint);
    }
}

}  // namespace

float PlaceholderGate::GetOverallWidth(const GateMeasures& m) {
    return 2 * m.leafWidth + 3 * m.hingeGap + 2 * m.postSection;
}

SceneObject* PlaceholderGate::Build(const GateMeasures& m, const Color& paint) {
    auto material = std::make_shared<Material>("RAL 7016", Material::kStandardShader);
    material->SetColor(paint);
    material->SetFloat("_Glossiness", 0.45f);

    SceneObject* gate = CreateObject("Gate");
    const float opening = 2 * m.leafWidth + 3 * m.hingeGap;
    const float postX = opening / 2 + m.postSection / 2;
    const float postY = m.postLength / 2 - m.postDepthInGround;
    const Vector3 postSize(m.postSection, m.postLength, m.postSection);
    AddBox("Post left", gate, Vector3(-postX, postY, 0), postSize, material);
    AddBox("Post right", gate, Vector3(postX, postY, 0), postSize, material);
    const float capHeight = 0.02f, capSection = m.postSection + 0.02f;
    const float capY = m.postLength - m.postDepthInGround + capHeight / 2;
    AddBox("Cap left", gate, Vector3(-postX, capY, 0), Vector3(capSection, capHeight, capSection), material);
    AddBox("Cap right", gate, Vector3(postX, capY, 0), Vector3(capSection, capHeight, capSection), material);

    // The right leaf is the left one turned half round about the vertical axis, so both hinge on
    // their posts.
    SceneObject* left = CreateObject("Leaf left", gate);
    left->SetLocalPosition(Vector3(-opening / 2 + m.hingeGap, m.leafClearance, 0));
    BuildLeaf(left, m, material);
    SceneObject* right = CreateObject("Leaf right", gate);
    right->SetLocalPosition(Vector3(opening / 2 - m.hingeGap, m.leafClearance, 0));
    right->SetLocalEulerAngles(Vector3(0, 180, 0));
    BuildLeaf(right, m, material);
    return gate;
}

}  // namespace App
