#include "templates/MeshShapes.h"

#include <array>

namespace Quorvel::Templates {

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float kSkinGap = 0.0015f;
constexpr float kThickEdges = 0.005f;

// One face of a box: its four corners in order around it, with their texture coordinates.
void AddFace(MeshRecord& mesh, int subMesh, const std::array<Vector3, 4>& corners, const Vector3& normal) {
    static constexpr std::array<Vector2, 4> kCorners = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
    std::array<int, 4> indices{};
    for (int i = 0; i < 4; ++i) indices[static_cast<std::size_t>(i)] = mesh.AddVertex(corners[static_cast<std::size_t>(i)], normal, kCorners[static_cast<std::size_t>(i)]);
    mesh.AddQuad(subMesh, indices[0], indices[1], indices[2], indices[3], normal);
}

// A strip of quads along a line of stations: for station k the two vertices first(k), second(k),
// each put into zone zoneOf(k) when zones are wanted.
template <class First, class Second, class Zone, class TexCoord>
void AddStrip(MeshRecord& mesh, int subMesh, int stations, const Vector3& normal, First first, Second second, TexCoord texCoord, Zone zoneOf,
              bool zoned) {
    int previousFirst = -1;
    int previousSecond = -1;
    for (int k = 0; k < stations; ++k) {
        const int a = mesh.AddVertex(first(k), normal, texCoord(k, 0));
        const int b = mesh.AddVertex(second(k), normal, texCoord(k, 1));
        if (zoned) {
            mesh.AddToZone(zoneOf(k, 0), a);
            mesh.AddToZone(zoneOf(k, 1), b);
        }
        if (k > 0) mesh.AddQuad(subMesh, previousFirst, a, b, previousSecond, normal);
        previousFirst = a;
        previousSecond = b;
    }
}

}  // namespace

MeshRecord MeshShapes::Box(const std::string& name, const Vector3& min, const Vector3& max, const std::string& material) {
    MeshRecord mesh;
    mesh.name = name;
    const int sub = mesh.AddSubMesh(material);
    const float x0 = min.x, y0 = min.y, z0 = min.z, x1 = max.x, y1 = max.y, z1 = max.z;
    AddFace(mesh, sub, {Vector3(x0, y0, z0), Vector3(x1, y0, z0), Vector3(x1, y1, z0), Vector3(x0, y1, z0)}, Vector3(0, 0, -1));
    AddFace(mesh, sub, {Vector3(x1, y0, z1), Vector3(x0, y0, z1), Vector3(x0, y1, z1), Vector3(x1, y1, z1)}, Vector3(0, 0, 1));
    AddFace(mesh, sub, {Vector3(x0, y0, z1), Vector3(x0, y0, z0), Vector3(x0, y1, z0), Vector3(x0, y1, z1)}, Vector3(-1, 0, 0));
    AddFace(mesh, sub, {Vector3(x1, y0, z0), Vector3(x1, y0, z1), Vector3(x1, y1, z1), Vector3(x1, y1, z0)}, Vector3(1, 0, 0));
    AddFace(mesh, sub, {Vector3(x0, y1, z0), Vector3(x1, y1, z0), Vector3(x1, y1, z1), Vector3(x0, y1, z1)}, Vector3(0, 1, 0));
    AddFace(mesh, sub, {Vector3(x0, y0, z1), Vector3(x1, y0, z1), Vector3(x1, y0, z0), Vector3(x0, y0, z0)}, Vector3(0, -1, 0));
    return mesh;
}

MeshRecord MeshShapes::Beam(const std::string& name, float width, float depth, float length, const std::string& material, int stations) {
    const Vector3 min(-width / 2, 0, -depth / 2);
    const Vector3 max(width / 2, length, depth / 2);
    if (stations <= 2) return Box(name, min, max, material);

    MeshRecord mesh;
    mesh.name = name;
    const int sub = mesh.AddSubMesh(material);
    const float last = static_cast<float>(stations - 1);
    auto y = [&](int k) { return length * static_cast<float>(k) / last; };
    auto along = [&](int k, int side) { return Vector2(static_cast<float>(side), static_cast<float>(k) / last); };
    auto zone = [](int k, int) { return k; };
    // The four long faces: front (-z), back (+z), left (-x), right (+x).
    AddStrip(mesh, sub, stations, Vector3(0, 0, -1), [&](int k) { return Vector3(min.x, y(k), min.z); },
             [&](int k) { return Vector3(max.x, y(k), min.z); }, along, zone, true);
    AddStrip(mesh, sub, stations, Vector3(0, 0, 1), [&](int k) { return Vector3(max.x, y(k), max.z); },
             [&](int k) { return Vector3(min.x, y(k), max.z); }, along, zone, true);
    AddStrip(mesh, sub, stations, Vector3(-1, 0, 0), [&](int k) { return Vector3(min.x, y(k), max.z); },
             [&](int k) { return Vector3(min.x, y(k), min.z); }, along, zone, true);
    AddStrip(mesh, sub, stations, Vector3(1, 0, 0), [&](int k) { return Vector3(max.x, y(k), min.z); },
             [&](int k) { return Vector3(max.x, y(k), max.z); }, along, zone, true);
    // The two ends belong to the first and the last station.
    const std::array<std::pair<float, int>, 2> ends = {std::pair<float, int>(0.0f, 0), std::pair<float, int>(length, stations - 1)};
    for (const auto& [endY, station] : ends) {
        const Vector3 normal(0, station == 0 ? -1.0f : 1.0f, 0);
        const std::array<Vector3, 4> corners = {Vector3(min.x, endY, min.z), Vector3(max.x, endY, min.z), Vector3(max.x, endY, max.z),
                                                Vector3(min.x, endY, max.z)};
        static constexpr std::array<Vector2, 4> kCorners = {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)};
        std::array<int, 4> indices{};
        for (std::size_t i = 0; i < 4; ++i) {
            indices[i] = mesh.AddVertex(corners[i], normal, kCorners[i]);
            mesh.AddToZone(station, indices[i]);
        }
        mesh.AddQuad(sub, indices[0], indices[1], indices[2], indices[3], normal);
    }
    return mesh;
}

MeshRecord MeshShapes::Panel(const std::string& name, int stations, float thickness, const PanelMaterials& materials) {
    MeshRecord mesh;
    mesh.name = name;
    const float last = static_cast<float>(stations - 1);
    auto x = [&](int k) { return static_cast<float>(k) / last; };
    auto texCoord = [&](int k, int side) { return Vector2(x(k), static_cast<float>(side)); };
    // Bottom vertices of station k in zone k, top ones in zone stations + k.
    auto zone = [stations](int k, int side) { return side == 0 ? k : stations + k; };
    const float front = -thickness / 2;
    const float back = thickness / 2;

    auto face = [&](int sub, float z, const Vector3& normal) {
        AddStrip(mesh, sub, stations, normal, [&](int k) { return Vector3(x(k), 0.0f, z); }, [&](int k) { return Vector3(x(k), 1.0f, z); },
                 texCoord, zone, true);
    };
    if (!materials.core.empty()) {
        const int core = mesh.AddSubMesh(materials.core);
        face(core, front, Vector3(0, 0, -1));
        face(core, back, Vector3(0, 0, 1));
        if (thickness >= kThickEdges) {
            // Bottom and top edges along the stations, then the two side edges.
            auto edgeCoord = [&](int k, int side) { return Vector2(x(k), static_cast<float>(side)); };
            AddStrip(mesh, core, stations, Vector3(0, -1, 0), [&](int k) { return Vector3(x(k), 0.0f, front); },
                     [&](int k) { return Vector3(x(k), 0.0f, back); }, edgeCoord, [](int k, int) { return k; }, true);
            AddStrip(mesh, core, stations, Vector3(0, 1, 0), [&](int k) { return Vector3(x(k), 1.0f, back); },
                     [&](int k) { return Vector3(x(k), 1.0f, front); }, edgeCoord, [stations](int k, int) { return stations + k; }, true);
            for (const int station : {0, stations - 1}) {
                const float at = x(station);
                const Vector3 normal(station == 0 ? -1.0f : 1.0f, 0, 0);
                const int a = mesh.AddVertex(Vector3(at, 0, front), normal, Vector2(0, 0));
                const int b = mesh.AddVertex(Vector3(at, 0, back), normal, Vector2(1, 0));
                const int c = mesh.AddVertex(Vector3(at, 1, back), normal, Vector2(1, 1));
                const int d = mesh.AddVertex(Vector3(at, 1, front), normal, Vector2(0, 1));
                mesh.AddToZone(station, a);
                mesh.AddToZone(station, b);
                mesh.AddToZone(stations + station, c);
                mesh.AddToZone(stations + station, d);
                mesh.AddQuad(core, a, b, c, d, normal);
            }
        }
    }
    if (!materials.frontSkin.empty()) face(mesh.AddSubMesh(materials.frontSkin), front - kSkinGap, Vector3(0, 0, -1));
    if (!materials.backSkin.empty()) face(mesh.AddSubMesh(materials.backSkin), back + kSkinGap, Vector3(0, 0, 1));
    return mesh;
}

}  // namespace Quorvel::Templates
