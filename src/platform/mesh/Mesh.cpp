#include "platform/mesh/Mesh.h"

#include <cmath>

#include "platform/core/ResourceId.h"

namespace Engine {

namespace {
const std::vector<int> kNoIndices;
}  // namespace

Mesh::Mesh() : subMeshes_(1), id_(NextResourceId()) {}

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), subMeshes_(1), id_(NextResourceId()) {}

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      uv_(other.uv_),
      uv2_(other.uv2_),
      normals_(other.normals_),
      tangents_(other.tangents_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_),
      id_(NextResourceId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    name = other.name;
    vertices_ = other.vertices_;
    uv_ = other.uv_;
    uv2_ = other.uv2_;
    normals_ = other.normals_;
    tangents_ = other.tangents_;
    subMeshes_ = other.subMeshes_;
    bounds_ = other.bounds_;
    ++version_;
    return *this;
}

std::shared_ptr<Mesh> Mesh::Clone() const { return std::make_shared<Mesh>(*this); }

void Mesh::SetVertices(std::vector<Vector3> values) {
    vertices_ = std::move(values);
    ++version_;
}

void Mesh::SetUV(std::vector<Vector2> values) {
    uv_ = std::move(values);
    ++version_;
}

void Mesh::SetUV2(std::vector<Vector2> values) {
    uv2_ = std::move(values);
    ++version_;
}

void Mesh::SetNormals(std::vector<Vector3> values) {
    normals_ = std::move(values);
    ++version_;
}

void Mesh::SetTangents(std::vector<Vector4> values) {
    tangents_ = std::move(values);
    ++version_;
}

std::vector<int> Mesh::GetTriangles() const {
    std::vector<int> all;
    for (const auto& list : subMeshes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= GetSubMeshCount()) return kNoIndices;
    return subMeshes_[static_cast<size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= GetSubMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
    ++version_;
    RecalculateBounds();
}

void Mesh::SetSubMeshCount(int count) {
    subMeshes_.resize(static_cast<size_t>(count < 0 ? 0 : count));
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 min = vertices_[0], max = vertices_[0];
    for (const Vector3& v : vertices_) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    bounds_.SetMinMax(min, max);
}

std::vector<Vector3> Mesh::ComputeNormals() const {
    std::vector<Vector3> sums(vertices_.size());
    const int count = GetVertexCount();
    for (const auto& list : subMeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const int a = list[i], b = list[i + 1], c = list[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            // Twice the area times the unit normal; the left-handed cross product makes a clockwise
            // triangle (seen from the front) face the viewer.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
    }
    for (Vector3& n : sums) n = n.Normalized();
    return sums;
}

void Mesh::RecalculateNormals() {
    normals_ = ComputeNormals();
    ++version_;
}

std::vector<Vector4> Mesh::ComputeTangents() const {
    const size_t count = vertices_.size();
    std::vector<Vector4> result(count, Vector4(1, 0, 0, 1));
    if (uv_.size() != count) return result;
    const std::vector<Vector3> normals = normals_.size() == count ? normals_ : ComputeNormals();
    std::vector<Vector3> tan(count), bitan(count);
    for (const auto& list : subMeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const int a = list[i], b = list[i + 1], c = list[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= static_cast<int>(count) || b >= static_cast<int>(count) ||
                c >= static_cast<int>(count))
                continue;
            const Vector3 e1 = vertices_[b] - vertices_[a], e2 = vertices_[c] - vertices_[a];
            const Vector2 d1 = uv_[b] - uv_[a], d2 = uv_[c] - uv_[a];
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (std::fabs(det) < 1e-12f) continue;
            const float r = 1.0f / det;
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (int v : {a, b, c}) {
                tan[v] += t;
                bitan[v] += bt;
            }
        }
    }
    for (size_t v = 0; v < count; ++v) {
        const Vector3& n = normals[v];
        // Gram-Schmidt against the normal; the sign says whether the uv space is mirrored.
        Vector3 t = (tan[v] - n * Vector3::Dot(n, tan[v])).Normalized();
        if (t.SqrMagnitude() < 0.5f) {
            // No usable uv gradient: any direction perpendicular to the normal.
            const Vector3 helper = std::fabs(n.x) < 0.9f ? Vector3::right() : Vector3::up();
            t = Vector3::Cross(helper, n).Normalized();
            if (t.SqrMagnitude() < 0.5f) t = Vector3::right();
        }
        const float w = Vector3::Dot(Vector3::Cross(n, t), bitan[v]) < 0.0f ? -1.0f : 1.0f;
        result[v] = Vector4(t.x, t.y, t.z, w);
    }
    return result;
}

void Mesh::RecalculateTangents() {
    tangents_ = ComputeTangents();
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    uv2_.clear();
    normals_.clear();
    tangents_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    ++version_;
}

bool Mesh::IsValid() const {
    const size_t count = vertices_.size();
    auto sized = [count](size_t n) { return n == 0 || n == count; };
    if (!sized(uv_.size()) || !sized(uv2_.size()) || !sized(normals_.size()) || !sized(tangents_.size())) return false;
    for (const auto& list : subMeshes_) {
        if (list.size() % 3 != 0) return false;
        for (int index : list)
            if (index < 0 || static_cast<size_t>(index) >= count) return false;
    }
    return true;
}

}  // namespace Engine
