#pragma once
// The rest data of a reshapeable mesh: positions, texture coordinates, triangles and zones (zone
// number -> indices of the vertices it moves), and the part being reshaped with its rest and
// current data.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Mesh;
}

namespace Quorvel::Tools::MeshModifiers {

class MeshData {
public:
    using Zone = std::vector<std::int32_t>;

    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<std::int32_t> triangles;
    // Shared inner lists: copies of the zone list refer to the same zones.
    std::vector<std::shared_ptr<const Zone>> zones;

    void Set(std::vector<Engine::Vector3> newVertices, std::vector<Engine::Vector2> newUv, std::vector<std::int32_t> newTriangles,
             std::vector<std::shared_ptr<const Zone>> newZones = {});
};

class ShapeData {
public:
    Engine::Ref<Engine::SceneObject> obj;
    std::shared_ptr<Engine::Mesh> mesh;
    // Rest data; shared with the cache of mesh-data files, never changed in place.
    std::shared_ptr<const MeshData> originalMesh;
    std::shared_ptr<MeshData> transformedMesh;
    Engine::Vector2 textureSize{1.0f, 1.0f};
    Engine::Vector2 textureAnchor{0.0f, 0.0f};

    // New arrays for transformedMesh, copied from originalMesh (positions and texture
    // coordinates; the triangles never change and stay with the rest data); the zone list is
    // copied, its zones shared.
    void InitTransformedMesh();
};

}  // namespace Quorvel::Tools::MeshModifiers
