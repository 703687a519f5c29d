#pragma once
// A product model made of parts in layers, on the model's root object. The parts of the first
// stretching layer follow the root's scale (they grow by the difference between the root's scaled
// and natural size); the parts of the fixed layers keep their natural size. The root gets a box
// mesh around the counted parts so that it can be measured and scaled like any other object.
#include <memory>
#include <string>
#include <vector>

#include "geometry/BoundingBox.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Configuration {

class Assembly : public Engine::ComponentOf<Assembly> {
public:
    struct AssemblyItem {
        // On which axes a part counts for the enclosing box.
        struct BoolVector {
            bool x = false;
            bool y = false;
            bool z = false;

            bool CheckBoundsInclusion() const { return x || y || z; }
            Engine::Vector3 ConvertToVector3() const { return {x ? 1.0f : 0.0f, y ? 1.0f : 0.0f, z ? 1.0f : 0.0f}; }
        };

        Engine::Ref<Engine::SceneObject> model;
        BoolVector includeInBounds;
        // The part's natural size, written by GetBounds.
        Engine::Vector3 size;
    };

    struct AssemblyLayer {
        std::string id;
        bool canChangeSize = false;
        std::vector<AssemblyItem> items;
    };

    std::vector<AssemblyLayer> layers;
    // Last enclosing box, in the root's own axes.
    Quorvel::Tools::BoundingBox bounds;
    // Size of the last generated box mesh.
    Engine::Vector3 totalSize;
    // The root's local scale at the last UpdateElementSizes.
    Engine::Vector3 previousScale;

    Assembly() = default;
    Assembly(const Assembly&) = default;

    // The box around the counted parts in the root's own axes, each part by its unscaled mesh box
    // (turned over, and scaled, on the axes where the part is mirrored against the root: its scale
    // seen from the root, not its world scale, so a mirrored root gives the same box as a plain
    // one) at its position seen from the root. Writes
    // each counted item's size. An axis on which no part counts gives a box of zero size at 0 on
    // that axis, not an infinite one, so that the mesh made from it stays finite.
    Quorvel::Tools::BoundingBox GetBounds(std::vector<AssemblyLayer>& layerList) const;
    // Gives the root a box mesh spanning the box, held by the root's mesh holder (added when
    // missing); totalSize = box size. The box mesh this assembly made is emptied and refilled; any
    // other mesh (a copy's, which it shares with the original, or a template's) is left alone
    // and a new one made, so that sizing one product never reshapes another.
    void GenerateMesh(const Quorvel::Tools::BoundingBox& box);
    // bounds = GetBounds(layers), then GenerateMesh(bounds).
    void UpdateBoundsMesh();
    // Turns the root's current scale into part sizes: the first stretching layer's parts become
    // their natural size plus the root's growth, every part of a fixed layer its natural size.
    void UpdateElementSizes();

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // The box mesh made by this assembly; a copy of the component starts without one.
    struct OwnMesh {
        std::weak_ptr<Engine::Mesh> mesh;
        OwnMesh() = default;
        OwnMesh(const OwnMesh&) {}
        OwnMesh& operator=(const OwnMesh&) {
            mesh.reset();
            return *this;
        }
    };
    OwnMesh ownMesh_;
};

}  // namespace Configuration
