// Option change latency: from ApplySelection of a colour, of a sheet kind and of a form to the
// next frame drawn and finished, headless 1280x720, on the app's start scene; and, for
// comparison, reloading the product with the same selection replayed. Each run makes 100
// changes; p50 and p95 are counters (milliseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ProductLoader.h"
#include "StartScene.h"
#include "SystemScene.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StaticState.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Renderer.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/UiPainter.h"
#include "product/ChangeConfiguration.h"
#include "product/ComponentKinds.h"
#include "product/ContentManager.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

struct SelectionScene {
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPainter> painter;
    Configuration::ChangeConfiguration* selections = nullptr;

    bool Open(const std::string& product) {
        Log::SetFilter(false, false);
        StaticState::ResetAll();
        StorageRoots::SetShippedAssetsRoot(QUORVEL_BENCH_ASSETS);
        StorageRoots::SetPersistentDataRoot((std::filesystem::temp_directory_path() / "quorvel-bench-selections").string());
        context = GraphicsContext::CreateHeadless({1280, 720, false});
        if (!context) return false;
        runtime = std::make_unique<Runtime>();
        Configuration::RegisterComponentKinds();
        renderer = std::make_unique<Renderer>(*context);
        painter = std::make_unique<UiPainter>(*context);
        renderer->SetOverlay([p = painter.get()](int w, int h) { p->Paint(w, h); });
        FetchDelivery::Install(*runtime);
        const App::SystemScene system = App::SystemScene::Build();
        selections = system.selections;
        App::StartSceneWiring wiring;
        wiring.startProduct = product;
        wiring.productShown = [s = selections](SceneObject& content) { s->RegisterLoadedConfig(&content); };
        const App::StartScene scene = App::StartScene::Build(wiring);
        // The texture rows arrive two seconds after the start.
        for (int i = 0; i < 200 && (scene.products->IsLoading() || !TextureManager::initialized); ++i) runtime->Step(0.05f);
        return renderer->IsReady() && selections->ActiveProduct() && TextureManager::initialized;
    }
    void Frame() {
        runtime->Step(1.0f / 60.0f);
        renderer->RenderFrame();
        renderer->Finish();
    }
    void Close() {
        painter.reset();
        renderer.reset();
        runtime.reset();
        context.reset();
        Log::SetFilter(true, true);
    }
};

void Percentiles(benchmark::State& state, std::vector<double> samples) {
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    state.counters["p50_ms"] = samples[samples.size() / 2];
    state.counters["p95_ms"] = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
}

// Argument 0: colours; 1: sheet kinds; 2: forms (the demo range's 3.5 m swing gate).
void BM_SelectionToFrame(benchmark::State& state) {
    static const std::vector<std::string> kValues[] = {{"RAL7016", "RAL6005", "RAL3004"}, {"tal_lisse", "tap_2s18mm"}, {"E", "D", "B", "A"}};
    static const char* const kIds[] = {"coloris", "toles", "formes"};
    static const char* const kProducts[] = {"PortailLisse", "PortailLisse", "PortailLisse"};
    const int kind = static_cast<int>(state.range(0));
    SelectionScene scene;
    if (!scene.Open(kProducts[kind])) {
        state.SkipWithError("no headless OpenGL context or no demo catalogue");
        return;
    }
    scene.Frame();
    std::vector<double> samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& value = kValues[kind][next++ % kValues[kind].size()];
        const auto began = Clock::now();
        scene.selections->ApplySelection(kIds[kind], value);
        scene.Frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetLabel(kIds[kind]);
    Percentiles(state, samples);
    scene.Close();
}
BENCHMARK(BM_SelectionToFrame)->DenseRange(0, 2)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same colour change made by reloading the product and replaying the selection.
void BM_ReloadWithSelectionToFrame(benchmark::State& state) {
    SelectionScene scene;
    if (!scene.Open("PortailLisse")) {
        state.SkipWithError("no headless OpenGL context or no demo catalogue");
        return;
    }
    scene.Frame();
    std::vector<double> samples;
    const char* const colours[] = {"RAL7016", "RAL6005"};
    std::size_t next = 0;
    for (auto _ : state) {
        const auto began = Clock::now();
        Configuration::ContentManager::activeProduct->Set("PortailLisse");
        scene.selections->RegisterLoadedConfig(Configuration::ContentManager::activeProduct->meta.obj.Get());
        scene.selections->ApplySelection("coloris", colours[next++ % 2]);
        scene.Frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    Percentiles(state, samples);
    scene.Close();
}
BENCHMARK(BM_ReloadWithSelectionToFrame)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
