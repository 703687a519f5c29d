#include "templates/MeshRecord.h"

namespace Quorvel::Templates {

using Engine::Vector3;

int MeshRecord::AddSubMesh(const std::string& material) {
    subMeshes.emplace_back();
    materials.push_back(material);
    return static_cast<int>(subMeshes.size()) - 1;
}

int MeshRecord::AddVertex(const Vector3& position, const Vector3& normal, const Engine::Vector2& texCoord) {
    vertices.push_back(position);
    normals.push_back(normal);
    uv.push_back(texCoord);
    return static_cast<int>(vertices.size()) - 1;
}

void MeshRecord::AddQuad(int subMesh, int a, int b, int c, int d, const Vector3& normal) {
    // A clockwise triangle (as the engine draws front faces) has Cross(b - a, c - a) pointing
    // towards its viewer.
    const Vector3 facing = Vector3::Cross(vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
                                          vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
    std::vector<int>& indices = subMeshes[static_cast<std::size_t>(subMesh)];
    if (Vector3::Dot(facing, normal) >= 0.0f) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    } else {
        indices.insert(indices.end(), {a, c, b, a, d, c});
    }
}

void MeshRecord::AddToZone(int zone, int vertex) {
    if (zones.size() <= static_cast<std::size_t>(zone)) zones.resize(static_cast<std::size_t>(zone) + 1);
    zones[static_cast<std::size_t>(zone)].push_back(vertex);
}

std::vector<int> MeshRecord::AllTriangles() const {
    std::vector<int> all;
    for (const std::vector<int>& indices : subMeshes) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

}  // namespace Quorvel::Templates
