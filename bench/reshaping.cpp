// Mesh reshaping by zones on a 100 000-vertex mesh in 10 zones, and reading its mesh-data file.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "geometry/ShapeTools.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Renderer.h"
#include "platform/serialization/MeshZonesData.h"
#include "platform/serialization/NrbfReader.h"

namespace {

using Engine::Vector3;
using Quorvel::Tools::MeshModifiers::MeshData;
using Quorvel::Tools::MeshModifiers::ShapeData;
using Quorvel::Tools::MeshModifiers::ShapeTools;

constexpr int kColumns = 400;  // 400 x 250 = 100 000 vertices
constexpr int kRows = 250;
constexpr int kZones = 10;

// A grid panel; zone z holds the columns of the z-th tenth of the width.
Engine::MeshZonesData Panel() {
    Engine::MeshZonesData record;
    std::vector<Vector3> vertices;
    std::vector<Engine::Vector2> uv;
    std::vector<std::int32_t> triangles;
    std::vector<Engine::MeshZonesData::Zone> zones(kZones, std::vector<std::int32_t>());
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            vertices.emplace_back(c * 0.01f, r * 0.01f, 0.0f);
            uv.emplace_back(c * 0.01f, r * 0.01f);
            zones[static_cast<std::size_t>(c * kZones / kColumns)]->push_back(r * kColumns + c);
        }
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c) {
            const int i = r * kColumns + c;
            triangles.insert(triangles.end(), {i, i + kColumns, i + 1, i + 1, i + kColumns, i + kColumns + 1});
        }
    record.vertices = std::move(vertices);
    record.uv = std::move(uv);
    record.triangles = std::move(triangles);
    record.zones = std::move(zones);
    return record;
}

const std::vector<std::uint8_t>& PanelBytes() {
    static const std::vector<std::uint8_t> bytes = Panel().Write().GetValue();
    return bytes;
}

std::vector<Configuration::ZoneOffsetData> Offsets(float amount) {
    std::vector<Configuration::ZoneOffsetData> offsets;
    for (int z = 0; z < kZones; ++z) offsets.emplace_back(z, Vector3(amount * static_cast<float>(z), 0.0f, 0.0f));
    return offsets;
}

// Rest data read once; every iteration applies all ten zone offsets: the transformed copy, the
// moved vertices and texture coordinates, normals and bounds, the mesh handed its new arrays.
void BM_ReshapeTenZones100k(benchmark::State& state) {
    Engine::Log::SetFilter(false, false);
    Engine::StaticState::ResetAll();
    Engine::Runtime runtime;
    Engine::SceneObject* part = runtime.CreateObject("Panel");
    auto mesh = std::make_shared<Engine::Mesh>("Panel(Unique)");
    const auto rest = ShapeTools::ReadMeshData("bench", PanelBytes());
    mesh->SetVertices(rest->vertices);
    mesh->SetUV(rest->uv);
    mesh->SetTriangles(std::vector<int>(rest->triangles.begin(), rest->triangles.end()));
    mesh->RecalculateNormals();
    part->AddComponent<Engine::MeshHolder>()->SetSharedMesh(mesh);
    ShapeData data;
    data.obj = part;
    data.mesh = mesh;
    data.originalMesh = rest;
    float amount = 0.01f;
    for (auto _ : state) {
        data.InitTransformedMesh();
        ShapeTools::SetAllZonePositions(data, Offsets(amount));
        amount = -amount;
        benchmark::DoNotOptimize(mesh->GetBounds());
    }
    state.counters["vertices"] = static_cast<double>(mesh->GetVertexCount());
    Engine::Log::SetFilter(true, true);
}
BENCHMARK(BM_ReshapeTenZones100k)->Unit(benchmark::kMillisecond);

// Decoding the mesh-data file of that mesh (the bytes already in memory).
void BM_ReadMeshData100k(benchmark::State& state) {
    const auto& bytes = PanelBytes();
    for (auto _ : state) {
        auto read = Engine::MeshZonesData::Read(bytes);
        benchmark::DoNotOptimize(read);
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_ReadMeshData100k)->Unit(benchmark::kMillisecond);

// The same bytes through the general reader's object model, the way files in another layout go.
void BM_ReadMeshDataGeneral100k(benchmark::State& state) {
    const auto& bytes = PanelBytes();
    for (auto _ : state) {
        auto document = Engine::Nrbf::Reader().Read(bytes);
        auto read = Engine::MeshZonesData::FromDocument(document.GetValue());
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadMeshDataGeneral100k)->Unit(benchmark::kMillisecond);

// What a reshaping request spends on a mesh it has not read before: the decoding above, the zone
// checks and the rest data it keeps.
void BM_RestDataOfANewMesh100k(benchmark::State& state) {
    Engine::Log::SetFilter(false, false);
    for (auto _ : state) benchmark::DoNotOptimize(ShapeTools::ReadMeshData("new", PanelBytes()));
    Engine::Log::SetFilter(true, true);
}
BENCHMARK(BM_RestDataOfANewMesh100k)->Unit(benchmark::kMillisecond);

// What a reshaping request of a mesh read before spends on its rest data.
void BM_RestDataOfAKnownMesh(benchmark::State& state) {
    Engine::Log::SetFilter(false, false);
    ShapeTools::ReadMeshData("known", PanelBytes());
    for (auto _ : state) benchmark::DoNotOptimize(ShapeTools::CachedMeshData("known"));
    Engine::Log::SetFilter(true, true);
}
BENCHMARK(BM_RestDataOfAKnownMesh);

// The GPU side of a reshaping: one frame drawing the 100 000-vertex panel after its vertices
// changed (the vertex buffers are sent again) against the same frame with nothing changed; the
// difference is the upload.
void FrameWithPanel(benchmark::State& state, bool reshapeEachFrame) {
    Engine::Log::SetFilter(false, true);
    Engine::StaticState::ResetAll();
    auto context = Engine::GraphicsContext::CreateHeadless({640, 360, false});
    if (!context) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    {
        Engine::Runtime runtime;
        Engine::Renderer renderer(*context);
        Engine::SceneObject* cameraObject = runtime.CreateObject("Camera");
        cameraObject->SetPosition(Vector3(2.0f, 1.25f, -4.0f));
        cameraObject->AddComponent<Engine::Camera>();
        Engine::SceneObject* part = runtime.CreateObject("Panel");
        auto mesh = std::make_shared<Engine::Mesh>("Panel(Unique)");
        const auto rest = ShapeTools::ReadMeshData("frame", PanelBytes());
        mesh->SetVertices(rest->vertices);
        mesh->SetUV(rest->uv);
        mesh->SetTriangles(std::vector<int>(rest->triangles.begin(), rest->triangles.end()));
        mesh->RecalculateNormals();
        part->AddComponent<Engine::MeshHolder>()->SetSharedMesh(mesh);
        part->AddComponent<Engine::MeshRendererComponent>()->SetSharedMaterial(std::make_shared<Engine::Material>("tole", "Standard"));
        ShapeData data;
        data.obj = part;
        data.mesh = mesh;
        data.originalMesh = rest;
        data.InitTransformedMesh();
        renderer.RenderFrame();
        renderer.Finish();
        float amount = 0.01f;
        for (auto _ : state) {
            if (reshapeEachFrame) {
                state.PauseTiming();
                ShapeTools::SetAllZonePositions(data, Offsets(amount));
                amount = -amount;
                state.ResumeTiming();
            }
            renderer.RenderFrame();
            renderer.Finish();
        }
    }
    Engine::Log::SetFilter(true, true);
}
void BM_FramePanelReshaped(benchmark::State& state) { FrameWithPanel(state, true); }
void BM_FramePanelUnchanged(benchmark::State& state) { FrameWithPanel(state, false); }
BENCHMARK(BM_FramePanelReshaped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePanelUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
