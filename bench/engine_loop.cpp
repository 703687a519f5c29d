// One frame of the engine loop over a scene of 20 products of 200 objects each, every object with
// one small component. EngineLoopStep is the plain frame; EngineLoopStepMovingProducts also moves
// every product root each frame and reads a world position on every object, so the cached world
// matrices are rebuilt.
#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {

constexpr int productCount = 20;
constexpr int objectsPerProduct = 200;

class Spinner : public Engine::ComponentOf<Spinner> {
public:
    float angle = 0.0f;
    bool readsWorld = false;
    Engine::Vector3 seen;

protected:
    void Update() override {
        angle += Engine::Time::deltaTime() * 90.0f;
        if (readsWorld) seen = GetObject()->GetPosition();
    }
};

// A product: root, 9 members, 19 leaves under each member (1 + 9 + 171 = 181), plus 19 bars under
// the first leaf of the first member, 200 objects in all.
std::vector<Engine::SceneObject*> BuildScene(bool readsWorld) {
    std::vector<Engine::SceneObject*> roots;
    for (int p = 0; p < productCount; ++p) {
        int made = 0;
        auto make = [&](const char* name, Engine::SceneObject* parent) {
            Engine::SceneObject* object = Engine::CreateObject(name, parent);
            object->SetLocalPosition({0.1f * static_cast<float>(made % 7), 0.2f, 0.05f});
            object->AddComponent<Spinner>()->readsWorld = readsWorld;
            ++made;
            return object;
        };
        Engine::SceneObject* root = make("Product", nullptr);
        roots.push_back(root);
        Engine::SceneObject* firstLeaf = nullptr;
        for (int m = 0; m < 9; ++m) {
            Engine::SceneObject* member = make("Member", root);
            for (int l = 0; l < 19; ++l) {
                Engine::SceneObject* leaf = make("Leaf", member);
                if (!firstLeaf) firstLeaf = leaf;
            }
        }
        while (made < objectsPerProduct) make("Bar", firstLeaf);
    }
    return roots;
}

void EngineLoopStep(benchmark::State& state) {
    Engine::Runtime runtime;
    BuildScene(false);
    runtime.Step(1.0f / 60.0f);  // Start of every component
    for (auto _ : state) runtime.Step(1.0f / 60.0f);
    state.counters["objects"] = productCount * objectsPerProduct;
}
BENCHMARK(EngineLoopStep)->Unit(benchmark::kMicrosecond);

void EngineLoopStepMovingProducts(benchmark::State& state) {
    Engine::Runtime runtime;
    const std::vector<Engine::SceneObject*> roots = BuildScene(true);
    runtime.Step(1.0f / 60.0f);
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        for (Engine::SceneObject* root : roots) root->SetLocalPosition({x, 0.0f, 0.0f});
        runtime.Step(1.0f / 60.0f);
    }
    state.counters["objects"] = productCount * objectsPerProduct;
}
BENCHMARK(EngineLoopStepMovingProducts)->Unit(benchmark::kMicrosecond);

}  // namespace
