// One pass of the trigger contacts (what a frame costs once a trigger listens) over 20 products
// of 200 box colliders each (4000 boxes, every product turned and placed apart), with 1 or 8
// trigger volumes standing among them, some overlapping members and some not. Nothing moves, so
// each pass finds the same contacts and reports nothing: the cost is the overlap tests.
#include <benchmark/benchmark.h>

#include "ColliderProducts.h"

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TriggerContacts.h"

namespace {


void BM_TriggerPass(benchmark::State& state) {
    Engine::Runtime runtime;
    BenchScenes::BuildColliderProducts();
    const int triggers = static_cast<int>(state.range(0));
    for (int t = 0; t < triggers; ++t) {
        Engine::SceneObject* zone = Engine::CreateObject("Zone");
        zone->SetLocalPosition({static_cast<float>(t) * 9.0f - 36.0f, 0.5f, 10.0f});
        auto* volume = zone->AddComponent<Engine::BoxCollider>();
        volume->size = {1.0f, 1.0f, 1.0f};
        volume->isTrigger = true;
    }
    Engine::TriggerContacts::Update();
    for (auto _ : state) Engine::TriggerContacts::Update();
    state.SetItemsProcessed(state.iterations() * triggers * BenchScenes::productCount * BenchScenes::collidersPerProduct);
}
BENCHMARK(BM_TriggerPass)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
