#include "geometry/Assembly.h"

#include <limits>
#include <memory>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/mesh/MeshHolder.h"

namespace Configuration {

namespace {

using Engine::Vector3;
using Quorvel::Tools::BoundingBox;
using Quorvel::Tools::SizeTools;

std::string Percent(const Vector3& v) { return (v * 100.0f).ToString(); }

std::string NameOf(const Engine::SceneObject* object) { return object ? object->name : std::string("null"); }

// The part's scale in the root's own axes: the product of the local scales from the part up to the
// root, the root's own scale left out. Bounds are taken in the root's axes, so a part is mirrored
// there only when it is mirrored against the root: under a mirrored root (a right leaf made as the
// mirror image of a left one) the parts that follow the root are not. A part outside the root's
// hierarchy is measured against the root's world scale.
Vector3 ScaleSeenFromRoot(const Engine::SceneObject& part, const Engine::SceneObject* root) {
    Vector3 scale = Vector3::one();
    for (const Engine::SceneObject* object = &part; object; object = object->GetParent()) {
        if (object == root) return scale;
        scale = Vector3::Scale(scale, object->GetLocalScale());
    }
    if (!root) return scale;
    const Vector3 rootScale = SizeTools::GetScale(root, false);
    for (int axis = 0; axis < 3; ++axis)
        if (rootScale[axis] != 0.0f) scale[axis] /= rootScale[axis];
    return scale;
}

}  // namespace

BoundingBox Assembly::GetBounds(std::vector<AssemblyLayer>& layerList) const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vector3 min(kInfinity, kInfinity, kInfinity);
    Vector3 max(-kInfinity, -kInfinity, -kInfinity);
    const Engine::SceneObject* root = GetObject();

    for (AssemblyLayer& layer : layerList) {
        for (AssemblyItem& item : layer.items) {
            const Engine::SceneObject* model = item.model.Get();
            if (!model || !item.includeInBounds.CheckBoundsInclusion()) continue;

            const BoundingBox meshBox = SizeTools::GetLocalSceneBounds(model, false);
            Vector3 itemMin = meshBox.GetMin();
            Vector3 itemMax = meshBox.GetMax();
            // On an axis mirrored against the root the part covers the mirror image of its box.
            const Vector3 scale = ScaleSeenFromRoot(*model, root);
            for (int axis = 0; axis < 3; ++axis) {
                const float s = scale[axis];
                if (s < 0.0f) {
                    const float low = meshBox.GetMax()[axis] * s;
                    const float high = meshBox.GetMin()[axis] * s;
                    itemMin[axis] = low;
                    itemMax[axis] = high;
                }
            }
            item.size = itemMax - itemMin;
            Engine::Log::Info("itemBounds: " + Percent(item.size) + "\n");

            const Vector3 position = root ? root->InverseTransformPoint(model->GetPosition()) : model->GetPosition();
            const Vector3 cornerMin = itemMin + position;
            const Vector3 cornerMax = itemMax + position;
            const Vector3 oldMin = min;
            const Vector3 oldMax = max;
            const Vector3 counted = item.includeInBounds.ConvertToVector3();
            for (int axis = 0; axis < 3; ++axis) {
                if (counted[axis] != 1.0f) continue;
                min[axis] = Engine::Mathf::Min(min[axis], cornerMin[axis]);
                max[axis] = Engine::Mathf::Max(max[axis], cornerMax[axis]);
            }
            Engine::Log::Info(model->name + "\nMIN: " + Percent(oldMin) + " > " + Percent(min) + "\nMAX: " + Percent(oldMax) + " > " +
                              Percent(max));
            Engine::Log::Info(Percent(itemMin) + " + " + Percent(position));
            Engine::Log::Info("MIN: " + Percent(min) + " MAX: " + Percent(max));
        }
    }

    // No part counted on this axis: a finite box of zero size at 0 rather than +inf..-inf, so
    // that the box mesh and every size measured on it stay finite.
    for (int axis = 0; axis < 3; ++axis) {
        if (min[axis] > max[axis]) {
            min[axis] = 0.0f;
            max[axis] = 0.0f;
        }
    }
    return BoundingBox::FromMinMax(min, max);
}

void Assembly::GenerateMesh(const BoundingBox& box) {
    Engine::Log::Info("Generating mesh");
    Engine::SceneObject* root = GetObject();
    if (!root) return;
    const Vector3 n = box.GetMin();
    const Vector3 x = box.GetMax();
    std::vector<Vector3> vertices = {
        {n.x, n.y, n.z}, {x.x, n.y, n.z}, {x.x, x.y, n.z}, {n.x, x.y, n.z},
        {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, n.y, x.z}, {n.x, n.y, x.z},
    };
    std::vector<int> triangles = {
        0, 2, 1, 0, 3, 2,  // front (-z)
        2, 3, 4, 2, 4, 5,  // top
        1, 2, 5, 1, 5, 6,  // right
        0, 7, 4, 0, 4, 3,  // left
        5, 4, 7, 5, 7, 6,  // back (+z)
        0, 6, 7, 0, 1, 6,  // bottom
    };

    auto* holder = root->GetComponent<Engine::MeshHolder>();
    if (!holder) holder = root->AddComponent<Engine::MeshHolder>();
    if (!holder) return;
    std::shared_ptr<Engine::Mesh> mesh = holder->GetSharedMesh();
    if (mesh && mesh == ownMesh_.mesh.lock())
        mesh->Clear();
    else
        mesh = std::make_shared<Engine::Mesh>();
    ownMesh_.mesh = mesh;
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->name = root->name;
    holder->SetSharedMesh(mesh);
    totalSize = box.size;
}

void Assembly::UpdateBoundsMesh() {
    bounds = GetBounds(layers);
    GenerateMesh(bounds);
}

void Assembly::UpdateElementSizes() {
    Engine::SceneObject* root = GetObject();
    if (!root) return;
    const AssemblyLayer* stretch = nullptr;
    for (const AssemblyLayer& layer : layers) {
        if (layer.canChangeSize) {
            stretch = &layer;
            break;
        }
    }

    const Vector3 natural = SizeTools::GetSize(root, false);
    const Vector3 current = SizeTools::GetSize(root, true);
    const Vector3 delta = current - natural;
    Engine::Log::Info(Percent(natural) + " - " + Percent(current) + " = " + Percent(delta));

    if (stretch) {
        for (const AssemblyItem& item : stretch->items) {
            Engine::SceneObject* model = item.model.Get();
            const Vector3 size = SizeTools::GetSize(model, false);
            // The root's growth widens the part whichever way it faces. A part mirrored against
            // the root has a size of the other sign, which must move away from zero as the root
            // grows: the growth turns with it.
            const Vector3 partScale = model ? ScaleSeenFromRoot(*model, root) : Vector3::one();
            Vector3 growth = delta;
            for (int axis = 0; axis < 3; ++axis) growth[axis] *= Engine::Mathf::Sign(partScale[axis]);
            const Vector3 wanted = size + growth;
            Engine::Log::Info("Dynsize is " + Percent(size) + "+ deltaSize = " + Percent(wanted));
            SizeTools::SetSize(model, wanted, true);
        }
    }
    Engine::Log::Info("Total size is " + current.ToString());

    for (const AssemblyLayer& layer : layers) {
        if (layer.canChangeSize) continue;
        for (const AssemblyItem& item : layer.items) {
            Engine::SceneObject* model = item.model.Get();
            Engine::Log::Info("forcing default size to " + NameOf(model));
            SizeTools::SetSize(model, SizeTools::GetSize(model, false));
        }
    }
    previousScale = root->GetLocalScale();
}

void Assembly::RemapReferences(const Engine::CloneMap& map) {
    for (AssemblyLayer& layer : layers)
        for (AssemblyItem& item : layer.items) map.Remap(item.model);
}

}  // namespace Configuration
