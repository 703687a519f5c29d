#include "platform/render/Primitives.h"

#include <algorithm>

namespace Engine::Primitives {

namespace {

// Appends a rectangle facing `normal`, its texture's up along `up`.
void AddFace(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<int>& tris,
             const Vector3& center, const Vector3& normal, const Vector3& up, float width, float height) {
    // Looking at the face means looking along -normal; its right is Cross(up, -normal).
    const Vector3 right = Vector3::Cross(up, -normal);
    const Vector3 hu = right * (width * 0.5f), hv = up * (height * 0.5f);
    const int base = static_cast<int>(v.size());
    v.insert(v.end(), {center - hu - hv, center - hu + hv, center + hu + hv, center + hu - hv});
    n.insert(n.end(), 4, normal);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Finish(Mesh& mesh, std::vector<Vector3> v, std::vector<Vector3> n, std::vector<Vector2> uv, std::vector<int> tris) {
    mesh.SetVertices(std::move(v));
    mesh.SetNormals(std::move(n));
    mesh.SetUV(std::move(uv));
    mesh.SetTriangles(std::move(tris));
    mesh.RecalculateTangents();
}

}  // namespace

std::shared_ptr<Mesh> CreateBox(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>("Box");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    const Vector3 h = size * 0.5f;
    AddFace(v, n, uv, tris, {0, 0, -h.z}, Vector3::back(), Vector3::up(), size.x, size.y);
    AddFace(v, n, uv, tris, {0, 0, h.z}, Vector3::forward(), Vector3::up(), size.x, size.y);
    AddFace(v, n, uv, tris, {-h.x, 0, 0}, Vector3::left(), Vector3::up(), size.z, size.y);
    AddFace(v, n, uv, tris, {h.x, 0, 0}, Vector3::right(), Vector3::up(), size.z, size.y);
    AddFace(v, n, uv, tris, {0, h.y, 0}, Vector3::up(), Vector3::forward(), size.x, size.z);
    AddFace(v, n, uv, tris, {0, -h.y, 0}, Vector3::down(), Vector3::back(), size.x, size.z);
    Finish(*mesh, std::move(v), std::move(n), std::move(uv), std::move(tris));
    return mesh;
}

std::shared_ptr<Mesh> CreatePlane(float width, float depth, int segments) {
    segments = std::max(segments, 1);
    auto mesh = std::make_shared<Mesh>("Plane");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    const int row = segments + 1;
    for (int j = 0; j <= segments; ++j) {
        for (int i = 0; i <= segments; ++i) {
            const float s = static_cast<float>(i) / segments, t = static_cast<float>(j) / segments;
            v.emplace_back((s - 0.5f) * width, 0.0f, (t - 0.5f) * depth);
            n.push_back(Vector3::up());
            uv.emplace_back(s, t);
        }
    }
    for (int j = 0; j < segments; ++j) {
        for (int i = 0; i < segments; ++i) {
            const int a = j * row + i, b = a + row, c = b + 1, d = a + 1;
            // Seen from above (+Y, looking down with +Z up the view), a -> b -> c is clockwise.
            tris.insert(tris.end(), {a, b, c, a, c, d});
        }
    }
    Finish(*mesh, std::move(v), std::move(n), std::move(uv), std::move(tris));
    return mesh;
}

std::shared_ptr<Mesh> CreateQuad(float width, float height) {
    auto mesh = std::make_shared<Mesh>("Quad");
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    AddFace(v, n, uv, tris, Vector3::zero(), Vector3::back(), Vector3::up(), width, height);
    Finish(*mesh, std::move(v), std::move(n), std::move(uv), std::move(tris));
    return mesh;
}

}  // namespace Engine::Primitives
