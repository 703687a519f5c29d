// The per-frame cost of the current element handle while a drag goes on (view test, pick on the
// press, the tool step), and of the on-screen search for the nearest free socket of a piece.
#include <benchmark/benchmark.h>

#include <memory>

#include "placement/ElementHandle.h"
#include "placement/ElementHandleManager.h"
#include "placement/HandleTemplate.h"
#include "placement/InputData.h"
#include "placement/SnapJoint.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"

namespace {

using namespace Engine;

struct Scene {
    Runtime runtime;
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();
    Camera* camera = nullptr;
    Configurator::ElementHandle* handle = nullptr;

    Scene() {
        Input::SetSource(input);
        Input::Install(runtime);
        Camera::SetScreenSize(1280, 720);
        input->Screen(1280, 720, 96);
        SceneObject* cameraObject = CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->SetPosition(Vector3(0, 1.5f, -8));
        camera = cameraObject->AddComponent<Camera>();
        Configurator::InputData::Ensure();
        handle = Configurator::HandleTemplate::Build("Handle", Vector3(3.5f, 1.8f, 0.1f));
        handle->GetObject()->SetPosition(Vector3(0, 0, 0));
        handle->Select();
        runtime.Step(1.0f / 60.0f);
    }
    ~Scene() { Input::SetSource(nullptr); }
};

// One frame of a held drag with each tool; the frame loop's own cost is in bench_engine_loop.
void BM_HandleFrameWhileDragging(benchmark::State& state) {
    Scene scene;
    Configurator::ElementHandleManager::ChangeTool(static_cast<Configurator::ElementHandleManager::Tool>(state.range(0)));
    scene.input->Press({640, 360});
    scene.runtime.Step(1.0f / 60.0f);
    float x = 640;
    for (auto _ : state) {
        x = x > 700 ? 600 : x + 1;
        scene.input->Move({x, 360}).NextFrame();
        scene.runtime.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_HandleFrameWhileDragging)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The nearest free socket on screen among 30 pieces with 4 sockets each.
void BM_NearestSocketOnScreen30Pieces(benchmark::State& state) {
    Scene scene;
    auto joint = std::make_shared<Snaploom::UniversalJoint>();
    std::vector<Snaploom::SnapPiece*> pieces;
    for (int i = 0; i < 30; ++i) {
        SceneObject* object = CreateObject("Piece");
        object->SetPosition(Vector3(static_cast<float>(i % 10) - 5.0f, 0, static_cast<float>(i / 10) * 2.0f));
        auto* piece = object->AddComponent<Snaploom::SnapPiece>();
        for (int s = 0; s < 4; ++s) {
            Snaploom::SnapSocket* socket = piece->CreateSocket();
            socket->GetObject()->SetLocalPosition(Vector3(s % 2 ? 0.5f : -0.5f, s < 2 ? 0.0f : 1.0f, 0));
            socket->sharedJoint = joint;
        }
        pieces.push_back(piece);
    }
    Snaploom::SnapPiece* mover = pieces.back();
    Snaploom::SnapSocket* moving = mover->sockets().front();
    for (auto _ : state) {
        int found = 0;
        for (Snaploom::SnapPiece* piece : pieces)
            if (piece != mover) found += piece->NearestUnconnectedSocketScreenSpace({640, 360}, *scene.camera, 20, moving, false) != nullptr;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_NearestSocketOnScreen30Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace
