#pragma once
// Helpers of the ray cast tests: scene objects with colliders, and an independent reference cast
// (double precision, in world space) against triangles.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/mesh/Mesh.h"
#include "platform/physics/BoxCollider.h"

namespace PhysicsTest {

using Engine::Vector3;

inline Engine::BoxCollider* AddBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one(),
                                  int layer = 0, Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* object = Engine::CreateObject(name, parent);
    object->layer = layer;
    object->SetLocalPosition(position);
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->name = name;
    box->size = size;
    return box;
}

struct ReferenceHit {
    double distance = 0.0;
    int triangle = -1;
    Vector3 normal;  // unit, facing the ray's origin
};

// Nearest hit of a world ray (unit direction) on world-space triangles, both faces, by trying
// every triangle.
inline std::optional<ReferenceHit> BruteForce(const std::vector<Vector3>& world, const std::vector<int>& indices,
                                              const Vector3& origin, const Vector3& direction, double maxDistance) {
    struct D3 {
        double x, y, z;
    };
    auto d3 = [](const Vector3& v) { return D3{v.x, v.y, v.z}; };
    auto sub = [](D3 a, D3 b) { return D3{a.x - b.x, a.y - b.y, a.z - b.z}; };
    auto dot = [](D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto cross = [](D3 a, D3 b) { return D3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
    const D3 o = d3(origin), d = d3(direction);
    std::optional<ReferenceHit> best;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const D3 a = d3(world[static_cast<size_t>(indices[i])]);
        const D3 b = d3(world[static_cast<size_t>(indices[i + 1])]);
        const D3 c = d3(world[static_cast<size_t>(indices[i + 2])]);
        // Plane first, then the point inside the three edges.
        D3 n = cross(sub(b, a), sub(c, a));
        const double denominator = dot(n, d);
        if (denominator == 0.0) continue;
        const double t = dot(n, sub(a, o)) / denominator;
        if (t < 0.0 || t > maxDistance || (best && t >= best->distance)) continue;
        const D3 p{o.x + d.x * t, o.y + d.y * t, o.z + d.z * t};
        const double s0 = dot(n, cross(sub(b, a), sub(p, a)));
        const double s1 = dot(n, cross(sub(c, b), sub(p, b)));
        const double s2 = dot(n, cross(sub(a, c), sub(p, c)));
        if (s0 < 0.0 || s1 < 0.0 || s2 < 0.0) continue;
        if (denominator > 0.0) n = D3{-n.x, -n.y, -n.z};
        const double length = std::sqrt(dot(n, n));
        best = ReferenceHit{t, static_cast<int>(i / 3),
                            Vector3(static_cast<float>(n.x / length), static_cast<float>(n.y / length), static_cast<float>(n.z / length))};
    }
    return best;
}

inline std::vector<Vector3> ToWorld(const Engine::SceneObject& object, const std::vector<Vector3>& local) {
    std::vector<Vector3> world;
    for (const Vector3& v : local) world.push_back(object.TransformPoint(v));
    return world;
}

// The twelve triangles of a box's faces.
inline Engine::Mesh BoxMesh(const Vector3& center, const Vector3& size) {
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(center + Vector3::Scale(size * 0.5f, Vector3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f)));
    Engine::Mesh mesh("box");
    mesh.SetVertices(corners);
    mesh.SetTriangles({0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    return mesh;
}

}  // namespace PhysicsTest
