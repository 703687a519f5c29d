#pragma once
// A generated mesh in the engine's axes (left-handed, y up, front faces clockwise seen from the
// front), with one index list and one material name per sub-mesh and, for meshes that can be
// reshaped, the vertex indices of each zone.
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Quorvel::Templates {

struct MeshRecord {
    std::string name;
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uv;
    // Light-map coordinates over the product's front face; empty for meshes that are not placed.
    std::vector<Engine::Vector2> uv2;
    std::vector<std::vector<int>> subMeshes;
    std::vector<std::string> materials;  // one per sub-mesh
    // Zone number -> vertex indices; empty for a mesh without zones.
    std::vector<std::vector<int>> zones;

    // A new sub-mesh drawn with the material; returns its index.
    int AddSubMesh(const std::string& material);
    // A vertex; returns its index.
    int AddVertex(const Engine::Vector3& position, const Engine::Vector3& normal, const Engine::Vector2& texCoord);
    // Two triangles over the corners a, b, c, d (in order around the quad), wound so that their
    // front faces `normal`.
    void AddQuad(int subMesh, int a, int b, int c, int d, const Engine::Vector3& normal);
    // Puts a vertex into a zone (zones are added up to that number).
    void AddToZone(int zone, int vertex);

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    // All sub-meshes' indices one after the other.
    std::vector<int> AllTriangles() const;
};

}  // namespace Quorvel::Templates
