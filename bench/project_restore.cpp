// Opening a project of 100 elements with 30 selections each, headless 640x360 on the app's start
// scene: from the open to the first frame drawn with every product standing (all_shown_ms), and
// to the first frame after every replay has ended (restored_ms, which holds the one second the
// second replay pass waits by design). Time runs as in the app (each frame steps by the time it
// took).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "PlacementTools.h"
#include "ProductLoader.h"
#include "ProjectScene.h"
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
#include "product/ChangeConfiguration.h"
#include "product/ComponentKinds.h"
#include "product/ContentManager.h"
#include "project/ProjectManager.h"
#include "project/XProject.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

// Also the threshold for all_shown_ms in the loop below, so the file written and the count waited
// for stay in step.
constexpr int kElements = 100;
constexpr int kSelections = 30;
constexpr const char* kProject = "Bench";

// Elements take these in turn by i % 6, so with 100 elements the first four names occur 17 times
// and the last two 16 times.
const char* const kProducts[] = {"PortailLisse", "PortillonBarreaux", "ClotureRigide", "GardeCorpsVerre", "BriseVueLames", "MuretEnduit"};

// Colours and sheets the demo range knows, then zoned and unknown ids as saved projects hold them.
Configurator::XProject BenchProject() {
    Configurator::XProject project;
    for (int i = 0; i < kElements; ++i) {
        Configurator::ModifiedElement element;
        element.configID = "-1";
        element.productReference = kProducts[i % std::size(kProducts)];
        element.modifications.Register("coloris", i % 2 ? "RAL7016" : "RAL6005");
        element.modifications.Register("toles", "tal_lisse");
        element.modifications.Register("formes", "A");
        // Starts at 3 because three selections are registered above, which makes kSelections in
        // all. The zone cycles through Z0 to Z3: s = 3 gives option3@Z3, s = 4 gives option4@Z0.
        for (int s = 3; s < kSelections; ++s) element.modifications.Register("option" + std::to_string(s) + "@Z" + std::to_string(s % 4), "valeur");
        Configurator::SceneData scene;
        // Ten columns 4 apart and rows 3 apart, beginning at z = 4: element 37 stands at x = 28, z
        // = 13.
        scene.pos = Vector3(static_cast<float>(i % 10) * 4.0f, 0.0f, 4.0f + static_cast<float>(i / 10) * 3.0f);
        element.scene = scene;
        project.RegisterElement(element);
    }
    return project;
}

// The members are declared in the order in which they depend on each other. If Open fails and the
// scene is simply dropped, they are destroyed in reverse, renderer, runtime, context, the same
// order as in Close.
struct RestoreScene {
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Renderer> renderer;
    App::ProjectScene* project = nullptr;

    bool Open() {
        Log::SetFilter(false, false);
        StaticState::ResetAll();
        const std::filesystem::path data = std::filesystem::temp_directory_path() / "quorvel-bench-restore";
        // Whatever an earlier run left in the data folder is removed, so that each run starts from
        // the same files. The project's folder must then be created before Save writes into it,
        // and it bears the name that LoadProject is given later.
        std::filesystem::remove_all(data);
        StorageRoots::SetShippedAssetsRoot(QUORVEL_BENCH_ASSETS);
        StorageRoots::SetPersistentDataRoot(data.string());
        std::filesystem::create_directories(data / "Projects" / kProject);
        BenchProject().Save((data / "Projects" / kProject / "project.xml").string());
        context = GraphicsContext::CreateHeadless({640, 360, false});
        if (!context) return false;
        runtime = std::make_unique<Runtime>();
        Configuration::RegisterComponentKinds();
        renderer = std::make_unique<Renderer>(*context);
        FetchDelivery::Install(*runtime);
        const App::SystemScene system = App::SystemScene::Build();
        App::StartSceneWiring wiring;
        // The lambda copies the selections pointer, since system is a local of Open and is gone by
        // the time products are shown.
        wiring.productShown = [s = system.selections](SceneObject& content) { s->RegisterLoadedConfig(&content); };
        const App::StartScene scene = App::StartScene::Build(wiring);
        App::PlacementToolsWiring tools;
        tools.content = system.content ? system.content->GetObject() : nullptr;
        tools.orbit = scene.orbit;
        const App::PlacementTools placement = App::PlacementTools::Build(tools);
        project = App::ProjectScene::Build(
            {scene.products, system.selections, system.configuration, placement.handle, placement.anchor, scene.orbit, scene.camera});
        // Waits for the start scene's product and the textures, so that their loading is not
        // counted in the restore. The bound is 400 steps of 0.05 s, 20 s of scene time.
        for (int i = 0; i < 400 && (scene.products->IsLoading() || !TextureManager::initialized); ++i) runtime->Step(0.05f);
        return renderer->IsReady() && TextureManager::initialized;
    }
    // Rendering and Finish are part of the frame, so the clock readings around it include them and
    // not just the runtime's step.
    void Frame(float seconds) {
        runtime->Step(seconds);
        renderer->RenderFrame();
        renderer->Finish();
    }
    void Close() {
        // The renderer was built on the context, so it goes first and the context last.
        renderer.reset();
        runtime.reset();
        context.reset();
        Log::SetFilter(true, true);
    }
};

void BM_RestoreProjectToFrame(benchmark::State& state) {
    RestoreScene scene;
    if (!scene.Open() || !Configurator::ProjectManager::instance) {
        state.SkipWithError("no headless OpenGL context or no demo catalogue");
        return;
    }
    // One frame before the clock starts keeps the cost of the very first drawing out of the
    // figures.
    scene.Frame(1.0f / 60.0f);
    double shown = 0, restored = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto began = Clock::now();
        auto previous = began;
        Configurator::ProjectManager::instance->LoadProject(kProject);
        shown = 0;
        frames = 0;
        // A step of zero starts the restore; then each frame steps by the time the last one took.
        scene.Frame(0.0f);
        while (App::ProjectScene::IsBusy() && frames < 100000) {
            const auto now = Clock::now();
            // In the first pass previous is still began, so this step covers the LoadProject call
            // and the zero frame. Afterwards it covers the whole previous frame, because now is
            // read before the frame runs.
            scene.Frame(std::chrono::duration<float>(now - previous).count());
            previous = now;
            ++frames;
            // The + 1 stands for the one product that is not parked, so 99 parked ones are enough
            // for 100 elements. A shown of 0 means not yet recorded, so only the first such frame
            // sets it; if the count is never reached, the counter reports 0.
            if (shown == 0 && scene.project->ParkedCount() + 1 >= static_cast<std::size_t>(kElements))
                shown = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        }
        scene.Frame(1.0f / 60.0f);
        restored = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        // Manual time is given in seconds: 2500 ms are passed as 2.5.
        state.SetIterationTime(restored / 1000.0);
    }
    state.counters["all_shown_ms"] = shown;
    state.counters["restored_ms"] = restored;
    state.counters["frames"] = frames;
    scene.Close();
}
// With a single iteration the counters describe exactly the timed run; with more they would hold
// only the last one, and later opens would begin with the project already standing.
BENCHMARK(BM_RestoreProjectToFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
