// One pass of the trigger contacts (what a frame costs once a trigger listens) over 20 products
// of 200 box colliders each (4000 boxes, every product turned and placed apart), with 1 or 8
// trigger volumes standing among them, some overlapping members and some not. Nothing moves, so
// each pass finds the same contacts and reports nothing: the cost is the overlap tests.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TriggerContacts.h"

namespace {

constexpr int productCount = 20;
constexpr int collidersPerProduct = 200;

void BuildProducts() {
    for (int p = 0; p < productCount; ++p) {
        Engine::SceneObject* product = Engine::CreateObject("Product");
        product->SetLocalPosition({static_cast<float>(p) * 4.0f - 40.0f, 0.0f, 10.0f});
        product->SetLocalRotation(Engine::Quaternion::Euler(0.0f, static_cast<float>(p) * 7.0f, 0.0f));
        for (int i = 0; i < collidersPerProduct; ++i) {
            Engine::SceneObject* member = Engine::CreateObject("Member", product);
            member->SetLocalPosition({static_cast<float>(i % 10) * 0.35f - 1.6f, static_cast<float>(i / 10) * 0.1f, 0.0f});
            member->AddComponent<Engine::BoxCollider>()->size = {0.08f, 0.08f, 0.08f + 0.01f * static_cast<float>(i % 5)};
        }
    }
}

void BM_TriggerPass(benchmark::State& state) {
    Engine::Runtime runtime;
    BuildProducts();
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
    state.SetItemsProcessed(state.iterations() * triggers * productCount * collidersPerProduct);
}
BENCHMARK(BM_TriggerPass)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
