// Ray casts over a scene of 20 products of 200 box colliders each (4000 boxes, every product
// turned and placed apart), and against one mesh collider of 50 000 triangles (a height field
// under a turned, stretched object). Each iteration casts the same 1000 rays (fixed seed) from a
// viewpoint in front of the scene; some of them miss.
#include <benchmark/benchmark.h>

#include "ColliderProducts.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshBvh.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {

using Engine::Vector3;

constexpr int rayCount = 1000;

std::vector<Engine::Ray> MakeRays(const Vector3& from, const Vector3& low, const Vector3& high) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> x(low.x, high.x), y(low.y, high.y), z(low.z, high.z);
    std::vector<Engine::Ray> rays;
    for (int i = 0; i < rayCount; ++i) rays.emplace_back(from, Vector3(x(random), y(random), z(random)) - from);
    return rays;
}

std::shared_ptr<Engine::Mesh> HeightField(int cellsX, int cellsZ) {
    std::vector<Vector3> vertices;
    for (int j = 0; j <= cellsZ; ++j)
        for (int i = 0; i <= cellsX; ++i) {
            const float x = -5.0f + 10.0f * static_cast<float>(i) / static_cast<float>(cellsX);
            const float z = -2.0f + 4.0f * static_cast<float>(j) / static_cast<float>(cellsZ);
            vertices.push_back({x, 0.3f * std::sin(2.1f * x) * std::cos(1.7f * z), z});
        }
    std::vector<int> indices;
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i) {
            const int a = j * (cellsX + 1) + i, b = a + 1, c = a + cellsX + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    auto mesh = std::make_shared<Engine::Mesh>("height field");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

void RaycastBoxes(benchmark::State& state) {
    Engine::Runtime runtime;
    BenchScenes::BuildColliderProducts();
    const auto rays = MakeRays({0, 1, -10}, {-42, -0.5f, 9}, {42, 2.5f, 11});
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Engine::Ray& ray : rays) hits += Engine::Physics::Raycast(ray, 100.0f).has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * rayCount);
}
BENCHMARK(RaycastBoxes)->Unit(benchmark::kMillisecond);

// One product moved before each ray (the broad phase refits its 4000 boxes' tree every time):
// the worst case of casts between moves, as when a dragged product is snapped between casts.
void RaycastBoxesMovingBetweenRays(benchmark::State& state) {
    Engine::Runtime runtime;
    BenchScenes::BuildColliderProducts();
    Engine::SceneObject* moved = runtime.GetRootObjects().front();
    const Vector3 start = moved->GetLocalPosition();
    const auto rays = MakeRays({0, 1, -10}, {-42, -0.5f, 9}, {42, 2.5f, 11});
    int step = 0;
    for (auto _ : state)
        for (const Engine::Ray& ray : rays) {
            moved->SetLocalPosition(start + Vector3(0.0f, 0.0f, 0.001f * static_cast<float>(++step % 100)));
            benchmark::DoNotOptimize(Engine::Physics::Raycast(ray, 100.0f));
        }
    state.SetItemsProcessed(state.iterations() * rayCount);
}
BENCHMARK(RaycastBoxesMovingBetweenRays)->Unit(benchmark::kMillisecond);

void RaycastBoxesOneLayer(benchmark::State& state) {
    Engine::Runtime runtime;
    BenchScenes::BuildColliderProducts();
    const auto rays = MakeRays({0, 1, -10}, {-42, -0.5f, 9}, {42, 2.5f, 11});
    for (auto _ : state)
        for (const Engine::Ray& ray : rays) benchmark::DoNotOptimize(Engine::Physics::Raycast(ray, 100.0f, 1u << 2));
    state.SetItemsProcessed(state.iterations() * rayCount);
}
BENCHMARK(RaycastBoxesOneLayer)->Unit(benchmark::kMillisecond);

void RaycastAllBoxes(benchmark::State& state) {
    Engine::Runtime runtime;
    BenchScenes::BuildColliderProducts();
    const auto rays = MakeRays({0, 1, -10}, {-42, -0.5f, 9}, {42, 2.5f, 11});
    for (auto _ : state)
        for (const Engine::Ray& ray : rays) benchmark::DoNotOptimize(Engine::Physics::RaycastAll(ray, 100.0f));
    state.SetItemsProcessed(state.iterations() * rayCount);
}
BENCHMARK(RaycastAllBoxes)->Unit(benchmark::kMillisecond);

void RaycastMesh50k(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::SceneObject* object = Engine::CreateObject("Panel");
    object->SetLocalPosition({0, 0, 10});
    object->SetLocalRotation(Engine::Quaternion::Euler(-70, 10, 0));
    object->SetLocalScale({1.2f, 1.0f, -1.5f});
    object->AddComponent<Engine::MeshHolder>()->SetSharedMesh(HeightField(250, 100));  // 50 000 triangles
    auto* collider = object->AddComponent<Engine::MeshCollider>();
    state.counters["nodes"] = collider->GetBvh()->GetNodeCount();
    state.counters["depth"] = collider->GetBvh()->GetDepth();
    const auto rays = MakeRays({0, 0, -5}, {-7, -4, 8}, {7, 4, 12});
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Engine::Ray& ray : rays) hits += Engine::Physics::Raycast(ray).has_value() ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * rayCount);
}
BENCHMARK(RaycastMesh50k)->Unit(benchmark::kMillisecond);

void BuildBvh50k(benchmark::State& state) {
    const auto mesh = HeightField(250, 100);
    const auto indices = mesh->GetTriangles();
    for (auto _ : state) {
        Engine::MeshBvh bvh(mesh->GetVertices(), indices);
        benchmark::DoNotOptimize(bvh.GetNodeCount());
    }
}
BENCHMARK(BuildBvh50k)->Unit(benchmark::kMillisecond);

}  // namespace
