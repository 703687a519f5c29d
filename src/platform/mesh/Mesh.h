#pragma once
// Triangle mesh in mesh space: positions, two texture coordinate sets (the second carries light
// map coordinates), normals, optional tangents (xyz along increasing u, w = +1 or -1 so that the
// bitangent, along increasing v, is Cross(normal, tangent) * w) and one or more index lists
// (sub-meshes, one per material of a renderer). Front faces are clockwise seen from the front.
//
// Every change of vertex data or indices bumps the version, so that GPU copies are refreshed on
// next use. The bounds are stored: SetTriangles and RecalculateBounds recompute them, changing the
// vertices alone does not.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace Engine {

class Mesh {
public:
    std::string name;

    Mesh();
    explicit Mesh(std::string meshName);
    // A copy is a separate mesh (own identity for caches) with the same data and version 1.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    // An independent copy sharing nothing with this mesh.
    std::shared_ptr<Mesh> Clone() const;

    const std::vector<Vector3>& GetVertices() const { return vertices_; }
    int GetVertexCount() const { return static_cast<int>(vertices_.size()); }
    void SetVertices(std::vector<Vector3> values);

    const std::vector<Vector2>& GetUV() const { return uv_; }
    void SetUV(std::vector<Vector2> values);
    const std::vector<Vector2>& GetUV2() const { return uv2_; }
    void SetUV2(std::vector<Vector2> values);
    const std::vector<Vector3>& GetNormals() const { return normals_; }
    void SetNormals(std::vector<Vector3> values);
    const std::vector<Vector4>& GetTangents() const { return tangents_; }
    void SetTangents(std::vector<Vector4> values);

    // All sub-meshes' indices, one after the other.
    std::vector<int> GetTriangles() const;
    const std::vector<int>& GetTriangles(int subMesh) const;
    // Replaces the indices of one sub-mesh (growing the sub-mesh count when needed) and
    // recalculates the bounds.
    void SetTriangles(std::vector<int> indices, int subMesh = 0);
    int GetSubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Drops extra sub-meshes or adds empty ones.
    void SetSubMeshCount(int count);

    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& value) { bounds_ = value; }
    // The box around all vertices (an empty box at the origin when there are none).
    void RecalculateBounds();
    // Smooth normals per vertex: the area-weighted sum of the normals of the triangles that use
    // it, in this left-handed space (clockwise triangles seen from the front face the viewer).
    void RecalculateNormals();
    // Tangents from the first texture coordinate set; needs normals and uv.
    void RecalculateTangents();
    // The tangents RecalculateTangents would give, without changing the mesh.
    std::vector<Vector4> ComputeTangents() const;
    std::vector<Vector3> ComputeNormals() const;

    // Removes all vertex data and indices.
    void Clear();

    // True when every index of every sub-mesh names an existing vertex, each list is whole
    // triangles, and every optional attribute has one value per vertex.
    bool IsValid() const;

    std::uint64_t GetVersion() const { return version_; }
    // Unique per mesh object for the life of the program.
    std::uint64_t GetId() const { return id_; }
    // Bumps the version after data were changed through other means.
    void MarkModified() { ++version_; }

private:
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<std::vector<int>> subMeshes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace Engine
