// Option change latency: from ApplySelection of a colour, of a sheet kind and of a form to the
// next frame drawn and finished, headless 1280x720, on the app's start scene; and, for
// comparison, reloading the product with the same selection replayed. Each run makes 100
// changes; p50 and p95 are counters (milliseconds), and cpu_p50 the processor time of the whole
// process per change (the renderer's threads included).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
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

// The processor time of the whole process (the renderer's threads included), in milliseconds: on
// a shared machine the wall time of a frame follows the other work more than this does.
double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Samples {
    std::vector<double> wall;
    std::vector<double> cpu;

    // Runs one change to the next frame and records it.
    template <class Change>
    void Measure(benchmark::State& state, Change&& change) {
        const auto began = Clock::now();
        const double cpuBegan = ProcessCpuMs();
        change();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        cpu.push_back(ProcessCpuMs() - cpuBegan);
        wall.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
};

double Percentile(std::vector<double> values, std::size_t percent) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

void Percentiles(benchmark::State& state, const Samples& samples) {
    if (samples.wall.empty()) return;
    state.counters["p50_ms"] = Percentile(samples.wall, 50);
    state.counters["p95_ms"] = Percentile(samples.wall, 95);
    state.counters["cpu_p50_ms"] = Percentile(samples.cpu, 50);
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
    Samples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& value = kValues[kind][next++ % kValues[kind].size()];
        samples.Measure(state, [&] {
            scene.selections->ApplySelection(kIds[kind], value);
            scene.Frame();
        });
    }
    state.SetLabel(kIds[kind]);
    Percentiles(state, samples);
    scene.Close();
}
BENCHMARK(BM_SelectionToFrame)->DenseRange(0, 2)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The work of a change alone, without drawing: a selection, and the reload with the selection
// replayed. Argument as above for the selection; 3: the reload.
void BM_ChangeWithoutFrame(benchmark::State& state) {
    static const std::vector<std::string> kValues[] = {{"RAL7016", "RAL6005", "RAL3004"}, {"tal_lisse", "tap_2s18mm"}, {"E", "D", "B", "A"}};
    static const char* const kIds[] = {"coloris", "toles", "formes", "reload"};
    const int kind = static_cast<int>(state.range(0));
    SelectionScene scene;
    if (!scene.Open("PortailLisse")) {
        state.SkipWithError("no headless OpenGL context or no demo catalogue");
        return;
    }
    scene.Frame();
    Samples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t at = next++;
        samples.Measure(state, [&] {
            if (kind == 3) {
                Configuration::ContentManager::activeProduct->Set("PortailLisse");
                scene.selections->RegisterLoadedConfig(Configuration::ContentManager::activeProduct->meta.obj.Get());
                scene.selections->ApplySelection("coloris", kValues[0][at % 2]);
            } else {
                scene.selections->ApplySelection(kIds[kind], kValues[kind][at % kValues[kind].size()]);
            }
        });
        // Drawn outside the measure, so that each change starts from a drawn frame.
        scene.Frame();
    }
    state.SetLabel(kIds[kind]);
    Percentiles(state, samples);
    scene.Close();
}
BENCHMARK(BM_ChangeWithoutFrame)->DenseRange(0, 3)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor of the figures above: the next frame drawn and finished with nothing changed.
void BM_FrameWithoutChange(benchmark::State& state) {
    SelectionScene scene;
    if (!scene.Open("PortailLisse")) {
        state.SkipWithError("no headless OpenGL context or no demo catalogue");
        return;
    }
    scene.Frame();
    Samples samples;
    for (auto _ : state) samples.Measure(state, [&] { scene.Frame(); });
    Percentiles(state, samples);
    scene.Close();
}
BENCHMARK(BM_FrameWithoutChange)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same colour change made by reloading the product and replaying the selection.
void BM_ReloadWithSelectionToFrame(benchmark::State& state) {
    SelectionScene scene;
    if (!scene.Open("PortailLisse")) {
        state.SkipWithError("no headless OpenGL context or no demo catalogue");
        return;
    }
    scene.Frame();
    Samples samples;
    const char* const colours[] = {"RAL7016", "RAL6005"};
    std::size_t next = 0;
    for (auto _ : state) {
        samples.Measure(state, [&] {
            Configuration::ContentManager::activeProduct->Set("PortailLisse");
            scene.selections->RegisterLoadedConfig(Configuration::ContentManager::activeProduct->meta.obj.Get());
            scene.selections->ApplySelection("coloris", colours[next++ % 2]);
            scene.Frame();
        });
    }
    Percentiles(state, samples);
    scene.Close();
}
BENCHMARK(BM_ReloadWithSelectionToFrame)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
