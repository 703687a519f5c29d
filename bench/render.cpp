// Rendering costs on the headless context: a 1280x720 frame of 20 products of 200 boxes each on a
// ground plane, lit by the sun with shadows; reading back a 1920x1080 screen; the app's start
// scene with the demo gate (one frame, and a cold start up to the first frame shown); and each
// costly effect of the look switched off in turn, so that a budget can be chosen per device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "ProductLoader.h"
#include "StartScene.h"
#include "SystemScene.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/core/StaticState.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/UiPainter.h"
#include "product/ComponentKinds.h"
#include "product/Product.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsContext.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace {

using namespace Engine;

SceneObject* AddBox(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, SceneObject* parent,
                    const Vector3& position, const Vector3& scale) {
    SceneObject* object = CreateObject("Box", parent);
    object->SetLocalPosition(position);
    object->SetLocalScale(scale);
    object->AddComponent<MeshHolder>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRendererComponent>()->SetSharedMaterials({material});
    return object;
}

// Fence-like products: each a frame of posts and rails with slats between them, 200 boxes.
void BuildScene(int products, int boxesPerProduct) {
    const auto box = Primitives::CreateBox();
    auto groundMaterial = std::make_shared<Material>("Ground", "Standard");
    groundMaterial->SetColor(Color(0.45f, 0.5f, 0.4f, 1));
    SceneObject* ground = CreateObject("Ground");
    ground->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreatePlane(80, 80));
    ground->AddComponent<MeshRendererComponent>()->SetSharedMaterials({groundMaterial});

    for (int p = 0; p < products; ++p) {
        SceneObject* product = CreateObject("Product");
        product->SetPosition(Vector3(static_cast<float>(p % 5) * 5.0f - 10.0f, 0, static_cast<float>(p / 5) * 4.0f));
        product->SetRotation(Quaternion::Euler(0, static_cast<float>(p) * 9.0f, 0));
        auto frame = std::make_shared<Material>("Frame", "Standard");
        frame->SetColor(Color(0.2f + 0.03f * static_cast<float>(p), 0.25f, 0.3f, 1));
        auto slats = std::make_shared<Material>("Slats", "Standard");
        slats->SetColor(Color(0.6f, 0.45f, 0.3f, 1));
        for (int b = 0; b < boxesPerProduct; ++b) {
            const float t = static_cast<float>(b) / static_cast<float>(boxesPerProduct);
            if (b % 10 == 0) {
                AddBox(box, frame, product, Vector3(t * 4.0f - 2.0f, 0.75f, 0), Vector3(0.08f, 1.5f, 0.08f));
            } else {
                AddBox(box, slats, product, Vector3(t * 4.0f - 2.0f, 0.2f + 0.1f * static_cast<float>(b % 10), 0),
                       Vector3(0.015f, 0.08f, 0.03f));
            }
        }
    }
    SceneObject* sun = CreateObject("Sun");
    sun->SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();
    SceneObject* cameraObject = CreateObject("Camera");
    cameraObject->SetPosition(Vector3(0, 6, -14));
    cameraObject->LookAt(Vector3(0, 0, 4));
    cameraObject->AddComponent<Camera>();
}

void BM_ShadowedFrame1280x720(benchmark::State& state) {
    Log::SetFilter(false, true);
    auto context = GraphicsContext::CreateHeadless({1280, 720, false});
    if (!context) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    Runtime runtime;
    BuildScene(20, 200);
    FindObjectOfType<Light>()->shadows = state.range(0) != 0;
    Renderer renderer(*context);
    renderer.SetKeepUnchangedPicture(false);  // the still scene is drawn every frame
    renderer.RenderFrame();  // uploads and program builds happen here, not in the timing
    renderer.Finish();
    for (auto _ : state) {
        renderer.RenderFrame();
        renderer.Finish();
    }
    state.counters["drawCalls"] = renderer.GetLastFrameStats().drawCalls;
}
// Argument: 1 with the sun's shadows, 0 without.
BENCHMARK(BM_ShadowedFrame1280x720)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadScreen1920x1080(benchmark::State& state) {
    Log::SetFilter(false, true);
    auto context = GraphicsContext::CreateHeadless({1920, 1080, false});
    if (!context) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    Runtime runtime;
    BuildScene(2, 200);
    Renderer renderer(*context);
    renderer.RenderFrame();
    renderer.Finish();
    for (auto _ : state) {
        const Picture image = renderer.ReadScreen();
        benchmark::DoNotOptimize(image.pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * 1920 * 1080 * 4);
}
BENCHMARK(BM_ReadScreen1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arguments of the demo-scene benchmark: 0 everything on; 1 without antialiasing; 2 without soft
// shadows; 3 without contact darkening; 4 without the sun's shadows; 5 the reduced quality; 6
// everything on, the picture kept (nothing moves: only the interface is painted again).
void ApplyQualityArgument(int argument) {
    RenderSettings::SetQuality(argument == 5 ? RenderQuality::Reduced : RenderQuality::Full);
    if (argument == 1) RenderSettings::antialiasing = 1;
    if (argument == 2) RenderSettings::softShadows = false;
    if (argument == 3) RenderSettings::contactShadows = false;
    if (argument == 4) FindObjectOfType<Light>()->shadows = false;
}

// The app's start scene (the demo gate, ground, sun, interface) drawn by the renderer with the
// interface painter, as the headless app draws it.
struct DemoScene {
    std::unique_ptr<GraphicsContext> context;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPainter> painter;

    bool Open() {
        StaticState::ResetAll();
        StorageRoots::SetShippedAssetsRoot(QUORVEL_BENCH_ASSETS);
        context = GraphicsContext::CreateHeadless({1280, 720, false});
        if (!context) return false;
        runtime = std::make_unique<Runtime>();
        Configuration::RegisterComponentKinds();
        renderer = std::make_unique<Renderer>(*context);
        painter = std::make_unique<UiPainter>(*context);
        renderer->SetOverlay([p = painter.get()](int w, int h) { p->Paint(w, h); });
        // The demo gate comes from the catalogue: its copy goes to a folder of its own.
        StorageRoots::SetPersistentDataRoot((std::filesystem::temp_directory_path() / "quorvel-bench-render").string());
        FetchDelivery::Install(*runtime);
        App::SystemScene::Build();
        const App::StartScene scene = App::StartScene::Build(App::StartSceneWiring{});
        for (int i = 0; i < 100 && scene.products->IsLoading(); ++i) runtime->Step(0.02f);
        return renderer->IsReady();
    }
    void Frame() {
        renderer->RenderFrame();
        renderer->Finish();
    }
    void Close() {
        painter.reset();
        renderer.reset();
        runtime.reset();
        context.reset();
    }
};

// Argument: which effects are off (RenderSettings::Quality). The CPU column is the time of all
// the process's threads (a software driver draws on many), which a busy machine stretches less
// than the frame's real time. But for argument 6 the still scene is drawn again every frame, as
// if it changed.
void BM_DemoGateFrame1280x720(benchmark::State& state) {
    Log::SetFilter(false, true);
    DemoScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    scene.renderer->SetKeepUnchangedPicture(state.range(0) == 6);
    ApplyQualityArgument(static_cast<int>(state.range(0)));
    scene.Frame();
    for (auto _ : state) scene.Frame();
    state.counters["drawCalls"] = scene.renderer->GetLastFrameStats().drawCalls;
    state.counters["pictureKept"] = scene.renderer->GetLastFrameStats().pictureKept ? 1 : 0;
    scene.Close();
}
BENCHMARK(BM_DemoGateFrame1280x720)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Everything on while the user works: argument 0, the camera turning round the gate a degree a
// frame (the sun's map stays as it was); 1, the gate sliding a millimetre a frame (the casters
// move: both depth maps are drawn again every frame).
void BM_DemoGateMoving1280x720(benchmark::State& state) {
    Log::SetFilter(false, true);
    DemoScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    RenderSettings::SetQuality(RenderQuality::Full);
    Camera* camera = Camera::GetMain();
    SceneObject* gate = nullptr;
    for (auto* product : FindObjectsOfType<Configuration::Product>()) gate = product->GetObject();
    if (!camera || !gate) {
        state.SkipWithError("the start scene has no camera or no gate");
        return;
    }
    const Quaternion turn = Quaternion::Euler(0.0f, 1.0f, 0.0f);
    scene.Frame();
    int frame = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            SceneObject* eye = camera->GetObject();
            eye->SetPosition(turn * eye->GetPosition());
            eye->SetRotation(turn * eye->GetRotation());
        } else {
            gate->SetPosition(gate->GetPosition() + Vector3((++frame % 2 ? 1.0f : -1.0f) * 0.001f, 0.0f, 0.0f));
        }
        scene.Frame();
    }
    state.counters["drawCalls"] = scene.renderer->GetLastFrameStats().drawCalls;
    scene.Close();
}
BENCHMARK(BM_DemoGateMoving1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// From nothing to the first frame drawn: the context, the catalogue template of the demo gate,
// the programs and the uploads. (The EGL driver itself stays loaded within one process.)
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    Log::SetFilter(false, true);
    for (auto _ : state) {
        DemoScene scene;
        if (!scene.Open()) {
            state.SkipWithError("no headless OpenGL context");
            return;
        }
        scene.Frame();
        scene.Close();
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
