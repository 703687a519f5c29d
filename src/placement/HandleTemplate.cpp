/*
 * Builds the handles out of plain scene objects: nested pivots first, then gizmos under the
 * innermost pivot, then the handle component on the root. Each drawn part carries its own
 * collider, so what the user sees is also what a pick ray can hit. Build and FitGizmos share
 * BuildGizmos, which derives positions from the product size, while BuildRemote uses fixed sizes.
 * Object names matter, because the pieces are later found again by name.
 */
#include "placement/HandleTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "placement/ElementHandle.h"
#include "placement/PlacementLayers.h"
#include "placement/RemoteElementHandle.h"
#include "platform/core/Color.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"

namespace Configurator {

using namespace Engine;

namespace {

const Color kRed(0.9f, 0.2f, 0.15f, 1.0f);
const Color kGreen(0.25f, 0.8f, 0.2f, 1.0f);
const Color kBlue(0.2f, 0.45f, 0.95f, 1.0f);
const Color kYellow(1.0f, 0.8f, 0.1f, 1.0f);
const Color kWhite(0.95f, 0.95f, 0.95f, 1.0f);

// Makes a new material on each call, so recolouring one part leaves the others alone.
std::shared_ptr<Material> Unlit(const Color& color) {
    auto material = std::make_shared<Material>("Gizmo", "Unlit/Color");
    material->SetColor(color);
    return material;
}

// A ring in the local XY plane, facing -z, of the given radius and tube radius.
std::shared_ptr<Mesh> Ring(float radius, float tube) {
    constexpr int kAround = 64, kTube = 8;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    // Both loops run one step past the last segment and repeat the first vertices at the seam, so
    // the triangle loop needs no wrap-around. That makes 65 * 9 = 585 vertices for 64 * 8 * 2 =
    // 1024 triangles.
    for (int i = 0; i <= kAround; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kAround;
        const Vector3 centre(std::cos(a) * radius, std::sin(a) * radius, 0.0f);
        const Vector3 out(std::cos(a), std::sin(a), 0.0f);
        for (int j = 0; j <= kTube; ++j) {
            const float b = 2.0f * 3.14159265f * static_cast<float>(j) / kTube;
            // The outward direction and z are perpendicular unit vectors, so the mix has length 1
            // and needs no normalising.
            const Vector3 normal = out * std::cos(b) + Vector3(0, 0, 1) * std::sin(b);
            vertices.push_back(centre + normal * tube);
            normals.push_back(normal);
        }
    }
    for (int i = 0; i < kAround; ++i) {
        for (int j = 0; j < kTube; ++j) {
            // A row holds kTube + 1 = 9 vertices. For i = 1, j = 2 this gives a = 11 and b = 20,
            // and the quad becomes the triangles (11, 12, 20) and (20, 12, 21).
            const int a = i * (kTube + 1) + j, b = (i + 1) * (kTube + 1) + j;
            triangles.insert(triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// The layer is set on each part, not just on a gizmo's root, because the colliders sit on children
// such as moveX and a pick mask is compared with the collider's own object.
SceneObject* Part(const std::string& name, SceneObject* parent, const Vector3& position) {
    SceneObject* object = CreateObject(name, parent);
    object->SetLocalPosition(position);
    object->layer = PlacementLayers::kGizmo;
    return object;
}

void Draw(SceneObject* object, std::shared_ptr<Mesh> mesh, const Color& color) {
    object->AddComponent<MeshHolder>()->SetSharedMesh(std::move(mesh));
    auto* renderer = object->AddComponent<MeshRendererComponent>();
    renderer->SetSharedMaterial(Unlit(color));
    renderer->castShadows = false;
    renderer->receiveShadows = false;
}

// A drawn box with a box collider of the same size.
SceneObject* Block(const std::string& name, SceneObject* parent, const Vector3& position, const Vector3& size, const Color& color) {
    SceneObject* object = Part(name, parent, position);
    Draw(object, Primitives::CreateBox(size), color);
    object->AddComponent<BoxCollider>()->size = size;
    return object;
}

// A drawn ring with a mesh collider on the ring itself.
SceneObject* RingPart(const std::string& name, SceneObject* parent, const Vector3& position, const Quaternion& rotation,
                      float radius, float tube, const Color& color) {
    SceneObject* object = Part(name, parent, position);
    object->SetLocalRotation(rotation);
    // One mesh serves both drawing and picking, so Draw gets a shared copy of the pointer and the
    // collider keeps using it.
    auto mesh = Ring(radius, tube);
    Draw(object, mesh, color);
    object->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    return object;
}

struct Pivots {
    SceneObject* refZ = nullptr;
};

// Yaw is outermost and roll innermost, so a roll or pitch is carried round by the yaw. Element and
// the gizmos are siblings under RefZ: the gizmos turn with the product, but a scale set on Element
// does not stretch them.
Pivots BuildPivots(SceneObject* root) {
    SceneObject* refY = CreateObject("RefY", root);
    SceneObject* refX = CreateObject("RefX", refY);
    Pivots pivots;
    pivots.refZ = CreateObject("RefZ", refX);
    CreateObject("Element", pivots.refZ);
    return pivots;
}

}  // namespace

namespace {

// Must name each object BuildGizmos puts directly under RefZ; one left out would stay behind as a
// duplicate after FitGizmos.
const char* const kGizmoNames[] = {"gizmoRotX", "gizmoRotY", "gizmoRotZ", "gizmoMove", "gizmoScale", "gizmoDepth"};

void BuildGizmos(SceneObject* refZ, const Vector3& productSize) {
    // Lower limits keep the gizmos usable around a very thin or empty product; a width of 0.01
    // counts as 0.2.
    const float w = std::max(productSize.x, 0.2f), h = std::max(productSize.y, 0.2f), d = std::max(productSize.z, 0.05f);
    // The rings clear the larger of width and height by 0.35. For a product of 1.2 by 2.0 the
    // radius is 0.5 * 2.0 + 0.35 = 1.35.
    const float radius = 0.5f * std::max(w, h) + 0.35f, tube = 0.035f;
    const Vector3 middle(0.0f, 0.5f * h, 0.0f);

    RingPart("gizmoRotX", refZ, middle, Quaternion::Euler(0, 90, 0), radius, tube, kRed);
    // Turned by 90 degrees the ring lies flat. At height 0.04 with a tube of 0.035 its underside
    // stays 0.005 above the ground.
    RingPart("gizmoRotY", refZ, Vector3(0, 0.04f, 0), Quaternion::Euler(90, 0, 0), radius, tube, kGreen);
    RingPart("gizmoRotZ", refZ, middle, Quaternion::Identity(), radius, tube, kBlue);

    // The cross reaches 0.45 from its centre, which leaves 0.25 free between it and the product's
    // front.
    SceneObject* move = Part("gizmoMove", refZ, Vector3(0, 0.03f, -(0.5f * d + 0.7f)));
    Block("moveX", move, Vector3(), Vector3(0.9f, 0.04f, 0.12f), kYellow);
    Block("moveZ", move, Vector3(), Vector3(0.12f, 0.04f, 0.9f), kYellow);

    SceneObject* scale = Part("gizmoScale", refZ, middle);
    const float knob = 0.16f;
    Block("scaleY", scale, Vector3(0, 0.5f * h + 0.25f, 0), Vector3(knob, knob, knob), kGreen);
    // Just above the middle, so that a drag to the right widens the product.
    Block("scaleX", scale, Vector3(0.5f * w + 0.25f, 0.05f, 0), Vector3(knob, knob, knob), kRed);
    Block("scaleZ", scale, Vector3(0, 0.05f, -(0.5f * d + 0.25f)), Vector3(knob, knob, knob), kBlue);
    // Centred across (|x| < 0.1) below the middle: dragging right or up enlarges the whole product.
    Block("scaleXY", scale, Vector3(0, -0.5f * h + 0.2f, -(0.5f * d + 0.25f)), Vector3(knob, knob, knob), kWhite);

    SceneObject* depth = Part("gizmoDepth", refZ, Vector3(0.5f * w + 0.35f, 0.05f, 0));
    Block("depthShaft", depth, Vector3(), Vector3(0.08f, 0.08f, 1.2f), kBlue);
    // The shaft ends at z = 0.6 and the tip starts at 0.59, so the two overlap slightly and show
    // no gap.
    Block("depthTip", depth, Vector3(0, 0, 0.65f), Vector3(0.2f, 0.2f, 0.12f), kBlue);
}

}  // namespace

ElementHandle* HandleTemplate::Build(const std::string& name, const Vector3& productSize, SceneObject* parent) {
    SceneObject* root = CreateObject(name, parent);
    // The root stays inactive until the tree is complete, so a component that looks up its
    // children by name on starting finds them all.
    root->SetActive(false);
    BuildGizmos(BuildPivots(root).refZ, productSize);
    auto* handle = root->AddComponent<ElementHandle>();
    root->SetActive(true);
    return handle;
}

void HandleTemplate::FitGizmos(ElementHandle& handle, const Vector3& productSize) {
    if (!handle.isInitialized) handle.Initialize();
    SceneObject* refZ = handle.refZ.Get();
    if (!refZ) return;
    // The old gizmos are destroyed at once rather than at the end of the frame, so a lookup by
    // name cannot meet an old one beside its replacement.
    for (const char* name : kGizmoNames)
        if (SceneObject* old = refZ->Find(name)) DestroyImmediate(old);
    BuildGizmos(refZ, productSize);
    // Initialised a second time because the gizmos known from before have just been destroyed.
    handle.Initialize();
    handle.UpdateHandleGizmos();
}

// The sizes are fixed because the remote is placed in the camera's view and not around a product,
// so its gizmos all centre on the root.
RemoteElementHandle* HandleTemplate::BuildRemote(SceneObject* parent) {
    SceneObject* root = CreateObject("RemoteElementHandle", parent);
    root->SetActive(false);
    SceneObject* refZ = BuildPivots(root).refZ;
    const float radius = 0.22f, tube = 0.02f;
    RingPart("gizmoRotX", refZ, Vector3(), Quaternion::Euler(0, 90, 0), radius, tube, kRed);
    RingPart("gizmoRotY", refZ, Vector3(), Quaternion::Euler(90, 0, 0), radius, tube, kGreen);
    RingPart("gizmoRotZ", refZ, Vector3(), Quaternion::Identity(), radius, tube, kBlue);
    SceneObject* move = Part("gizmoMove", refZ, Vector3());
    Block("moveX", move, Vector3(), Vector3(0.4f, 0.05f, 0.05f), kYellow);
    Block("moveY", move, Vector3(), Vector3(0.05f, 0.4f, 0.05f), kYellow);
    SceneObject* scale = Part("gizmoScale", refZ, Vector3());
    // RemoteElementHandle::SubHandleFor has no entry for scaleZ and gives None, for which
    // RemoteScaleChange scales all three axes alike.
    Block("scaleZ", scale, Vector3(0, -0.18f, 0), Vector3(0.08f, 0.08f, 0.08f), kWhite);
    Block("scaleX", scale, Vector3(0.18f, 0, 0), Vector3(0.08f, 0.08f, 0.08f), kRed);
    SceneObject* depth = Part("gizmoDepth", refZ, Vector3());
    Block("depthShaft", depth, Vector3(), Vector3(0.05f, 0.05f, 0.4f), kBlue);
    auto* remote = root->AddComponent<RemoteElementHandle>();
    root->SetActive(true);
    return remote;
}

}  // namespace Configurator
