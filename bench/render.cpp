// Rendering costs on the headless context: a 1280x720 frame of 20 products of 200 boxes each on a
// ground plane, lit by the sun with shadows; and reading back a 1920x1080 screen.
#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace
