#include "product/ShutterWall.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "product/Product.h"

namespace Configuration {

using namespace Engine;

namespace {

// How far the front reaches past the stops, and above the opening.
constexpr float kMargin = 0.35f;
constexpr float kAboveOpening = 0.25f;
constexpr float kThickness = 0.25f;
// The pane stands this far back from the front's face.
constexpr float kPaneSetBack = 0.14f;

std::shared_ptr<Material> Matte(const std::string& name, const Color& color) {
    auto material = std::make_shared<Material>(name, "Standard");
    material->SetColor(color);
    material->SetFloat("_Glossiness", 0.05f);
    material->SetFloat("_SpecularHighlights", 0.0f);
    material->SetFloat("_GlossyReflections", 0.0f);
    return material;
}

void AddBox(SceneObject* parent, const char* name, const Vector3& min, const Vector3& max, const std::shared_ptr<Material>& material) {
    if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f || max.z - min.z <= 0.0f) return;
    SceneObject* box = CreateObject(name, parent);
    box->SetLocalPosition((min + max) * 0.5f);
    box->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreateBox(max - min));
    box->AddComponent<MeshRendererComponent>()->SetSharedMaterial(material);
}

// The stop's back face (towards the wall) in the product's space: where the front's face is.
bool StopFace(const SceneObject& stop, float& x, float& z) {
    const auto* holder = stop.GetComponent<MeshHolder>();
    const auto mesh = holder ? holder->GetSharedMesh() : nullptr;
    if (!mesh) return false;
    x = std::abs(stop.GetLocalPosition().x);
    z = stop.GetLocalPosition().z + mesh->GetBounds().GetMax().z;
    return true;
}

}  // namespace

ShutterWall* ShutterWall::ShowBehind(SceneObject& product) {
    const auto* model = product.GetComponent<Product>();
    if (!model || model->type != "Volet" || model->largeur <= 0.0f || model->hauteur <= 0.0f) return nullptr;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    for (int i = 0; i < product.GetChildCount(); ++i) {
        SceneObject* child = product.GetChild(i);
        if (child->name == "Ag") left = child;
        if (child->name == "Ad") right = child;
    }
    float leftX = 0, rightX = 0, face = 0, rightFace = 0;
    if (!left || !right || !StopFace(*left, leftX, face) || !StopFace(*right, rightX, rightFace)) return nullptr;
    face = std::max(face, rightFace);

    SceneObject* root = CreateObject("Facade");
    auto* wall = root->AddComponent<ShutterWall>();
    wall->product_ = &product;
    const float half = model->largeur / 2;
    const float top = model->talonDuBas + model->hauteur;
    const float reach = std::max(leftX, rightX) + kMargin;
    const float height = top + kAboveOpening;
    const float back = face + kThickness;
    // A warm stone-coloured render: white shutters, the most common, still stand out on it.
    const auto render = Matte("facade", Color(0.84f, 0.78f, 0.68f, 1.0f));
    // The front faces the street (-z) like the product; the leaves close in its opening.
    AddBox(root, "Trumeau gauche", Vector3(-reach, 0, face), Vector3(-half, height, back), render);
    AddBox(root, "Trumeau droit", Vector3(half, 0, face), Vector3(reach, height, back), render);
    AddBox(root, "Linteau", Vector3(-half, top, face), Vector3(half, height, back), render);
    AddBox(root, "Vitrage", Vector3(-half, 0, face + kPaneSetBack), Vector3(half, top, face + kPaneSetBack + 0.01f),
           Matte("vitre", Color(0.16f, 0.19f, 0.22f, 1.0f)));
    wall->Follow();
    return wall;
}

void ShutterWall::LateUpdate() {
    if (!product_.Get()) {
        Destroy(GetObject());
        return;
    }
    Follow();
}

void ShutterWall::Follow() {
    SceneObject* product = product_.Get();
    if (!product) return;
    SceneObject* self = GetObject();
    self->SetPosition(product->GetPosition());
    self->SetRotation(product->GetRotation());
    self->SetLocalScale(product->GetLossyScale());
    // A hidden product (inactive, or its renderers switched off) hides its wall; the wall itself
    // stays active, so that it keeps following.
    bool shown = product->activeInHierarchy();
    if (shown) {
        const auto renderers = product->GetComponentsInChildren<MeshRendererComponent>(false);
        shown = renderers.empty() || std::any_of(renderers.begin(), renderers.end(), [](const auto* r) { return r->IsEnabled(); });
    }
    for (auto* renderer : self->GetComponentsInChildren<MeshRendererComponent>(true))
        if (renderer->IsEnabled() != shown) renderer->SetEnabled(shown);
}

}  // namespace Configuration
