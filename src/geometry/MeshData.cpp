#include "geometry/MeshData.h"

#include <utility>

#include "platform/core/Log.h"

namespace Quorvel::Tools::MeshModifiers {

void MeshData::Set(std::vector<Engine::Vector3> newVertices, std::vector<Engine::Vector2> newUv, std::vector<std::int32_t> newTriangles,
                   std::vector<std::shared_ptr<const Zone>> newZones) {
    vertices = std::move(newVertices);
    uv = std::move(newUv);
    triangles = std::move(newTriangles);
    zones = std::move(newZones);
}

void ShapeData::InitTransformedMesh() {
    if (!originalMesh) originalMesh = std::make_shared<const MeshData>();
    auto transformed = std::make_shared<MeshData>();
    // Reshaping moves vertices only: the triangles stay those of the rest data, so they are not
    // copied (a 100 000-vertex panel would copy 2.4 MB for nothing on every request).
    transformed->Set(originalMesh->vertices, originalMesh->uv, {}, originalMesh->zones);
    transformedMesh = std::move(transformed);
    Engine::Log::Info(std::to_string(originalMesh->vertices.size()) + " ?=? " + std::to_string(transformedMesh->vertices.size()));
}

}  // namespace Quorvel::Tools::MeshModifiers
