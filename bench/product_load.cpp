// Loading a catalogue product by keyword with its post-instantiation methods, as the app does:
// cold (the template read and built from its file), warm (the template already read), and a
// warm switch between two products. One product per product type of the demo range.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SystemScene.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/Resources.h"
#include "platform/resources/StorageRoots.h"
#include "product/ComponentKinds.h"
#include "product/ContentManager.h"
#include "product/TemplateLoader.h"

namespace {

using Configuration::ContentManager;

// The benchmarks' range argument is an index into this array, so the DenseRange bounds below must
// keep to its eight entries, 0 to 7. Entry 0 is also the product that the switch benchmark starts
// from and returns to.
const char* const kProducts[] = {"PortailAjoureBarreaux", "PortillonLisse", "CoulissantLames", "ClotureLames",
                                 "GardeCorpsVerre",       "BriseVueLames",  "MuretPierre",     "VoletPersienne"};

struct ProductScene {
    std::unique_ptr<Engine::Runtime> runtime;

    // False means that the benchmark must be skipped: the catalogue did not open, or there is no
    // active product to set a keyword on.
    bool Open() {
        Engine::Log::SetFilter(false, false);
        // Static state outlives a scene, and several benchmarks open one in the same process; the
        // reset comes before the new runtime is made, so that it cannot wipe what the set-up below
        // registers.
        Engine::StaticState::ResetAll();
        Engine::StorageRoots::SetShippedAssetsRoot(QUORVEL_BENCH_ASSETS);
        Engine::StorageRoots::SetPersistentDataRoot((std::filesystem::temp_directory_path() / "quorvel-bench-products").string());
        runtime = std::make_unique<Engine::Runtime>();
        Engine::FetchDelivery::Install(*runtime);
        Configuration::RegisterComponentKinds();
        Configuration::TemplateLoader::RegisterResourceExtensions();
        App::SystemScene::Build();
        // At most 200 steps of 0.02 s, thus 4 s of scene time, then the wait is given up.
        for (int i = 0; i < 200 && !App::SystemScene::CatalogueOpen(); ++i) runtime->Step(0.02f);
        return App::SystemScene::CatalogueOpen() && ContentManager::activeProduct;
    }
    // Ends the frame, so that replaced contents are really gone.
    void Flush() { runtime->Step(0.0f); }
    void Close() {
        // The runtime goes while the log filter is still set, so that messages from its teardown
        // are filtered too.
        runtime.reset();
        Engine::Log::SetFilter(true, true);
    }
};

// The label puts the keyword beside the bare index in the results.
void Report(benchmark::State& state, const char* keyword) { state.SetLabel(keyword); }

// Only the Set call is timed; clearing away the last product and its template happens with the
// timer paused.
void BM_LoadProductCold(benchmark::State& state) {
    const char* keyword = kProducts[state.range(0)];
    ProductScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the demo catalogue does not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The order counts: the shown content is destroyed and the frame ended first, so that it
        // no longer uses its template when the unused resources are unloaded. Otherwise the
        // template could stay loaded and the next pass would be a warm one.
        if (Engine::SceneObject* shown = ContentManager::displayedContent.Get()) scene.runtime->DestroyImmediate(shown);
        scene.Flush();
        Engine::Resources::UnloadUnusedResources();
        state.ResumeTiming();
        ContentManager::activeProduct->Set(keyword);
    }
    Report(state, keyword);
    scene.Close();
}
BENCHMARK(BM_LoadProductCold)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_LoadProductWarm(benchmark::State& state) {
    const char* keyword = kProducts[state.range(0)];
    ProductScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the demo catalogue does not open");
        return;
    }
    // This untimed load reads the template, so that the first timed pass is already warm. The loop
    // then sets the same keyword again, so the figure rests on Set loading anew for an equal
    // value.
    ContentManager::activeProduct->Set(keyword);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Flush();
        state.ResumeTiming();
        ContentManager::activeProduct->Set(keyword);
    }
    Report(state, keyword);
    scene.Close();
}
BENCHMARK(BM_LoadProductWarm)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// From the demo gate to another product and back, both read before.
void BM_SwitchProductWarm(benchmark::State& state) {
    const char* other = kProducts[state.range(0)];
    ProductScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the demo catalogue does not open");
        return;
    }
    // Both templates are read here, outside the timing. The other product is set last because the
    // loop begins with toOther false, thus with a switch back to entry 0: for argument 3 the timed
    // sets are 0, 3, 0, 3 and so on, and each is a real change.
    ContentManager::activeProduct->Set(kProducts[0]);
    ContentManager::activeProduct->Set(other);
    bool toOther = false;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Flush();
        state.ResumeTiming();
        ContentManager::activeProduct->Set(toOther ? other : kProducts[0]);
        toOther = !toOther;
    }
    Report(state, other);
    scene.Close();
}
// Starts at 1, since argument 0 would switch the demo gate to itself.
BENCHMARK(BM_SwitchProductWarm)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

}  // namespace
