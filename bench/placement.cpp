// The per-frame cost of the current element handle while a drag goes on (view test, pick on the
// press, the tool step), of the on-screen search for the nearest free socket of a piece, and of a
// frame of product snapping among 30 products with the pointer held.
#include <benchmark/benchmark.h>

#include <memory>

#include "placement/ElementHandle.h"
#include "placement/ElementHandleManager.h"
#include "placement/HandleTemplate.h"
#include "placement/InputData.h"
#include "placement/SnapHandler.h"
#include "placement/SnapJoint.h"
#include "placement/SnapManager.h"
#include "placement/SnaploomScene.h"
#include "platform/physics/BoxCollider.h"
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

// A whole frame while a gate carried by the handle is held snapped to one of 29 fence sections
// (three rows of 1.8 m sections, 4 side sockets each, a box collider over each): the handle's
// step, the release checks of every piece and the snap search (4 socket rays, each cast twice).
void BM_SnapFrame30Products(benchmark::State& state) {
    Scene scene;
    // The pointer is held still, no tool moves the gate (the tools' own cost is measured above).
    Configurator::ElementHandleManager::ChangeTool(Configurator::ElementHandleManager::Tool::None);
    Snaploom::SnaploomScene::Get()->showDebugMessages = false;
    auto left = std::make_shared<Snaploom::SideJoint>(), right = std::make_shared<Snaploom::SideJoint>();
    left->id = "Left", left->connectsToIDs = "Right";
    right->id = "Right", right->connectsToIDs = "Left";
    auto makePiece = [&](const char* name, float width) {
        SceneObject* object = CreateObject(name);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = Vector3(width, 1.6f, 0.1f);
        box->center = Vector3(0, 0.8f, 0);
        auto* piece = object->AddComponent<Snaploom::SnapPiece>();
        for (int s = 0; s < 4; ++s) {
            Snaploom::SnapSocket* socket = piece->CreateSocket();
            const float x = (s % 2 ? 0.5f : -0.5f) * width + (s < 2 ? 0.0f : (s % 2 ? -0.04f : 0.04f));
            socket->GetObject()->SetLocalPosition(Vector3(x, 0, 0));
            socket->GetObject()->SetLocalRotation(Quaternion::AngleAxis(s % 2 ? 90.0f : -90.0f, Vector3::up()));
            socket->sharedJoint = s % 2 ? right : left;
        }
        return piece;
    };
    // The gate's right end lies just over the first section of the front row.
    for (int i = 0; i < 29; ++i) {
        Snaploom::SnapPiece* fence = makePiece("Fence", 1.8f);
        fence->GetObject()->SetPosition(Vector3(2.6f + static_cast<float>(i % 10) * 1.8f, 0, static_cast<float>(i / 10) * 3.0f));
    }
    Snaploom::SnapPiece* gate = makePiece("Gate", 3.5f);
    scene.handle->SetActiveProduct(gate->GetObject());
    SceneObject* snapping = CreateObject("Snapping");
    auto* handler = snapping->AddComponent<Snaploom::SnapHandler>();
    snapping->AddComponent<Snaploom::SnapManager>();
    scene.runtime.Step(1.0f / 60.0f);
    snapping->GetComponent<Snaploom::SnapManager>()->SetSnapState(true);
    scene.input->Press({640, 100});
    scene.runtime.Step(1.0f / 60.0f);
    int snapped = 0, frames = 0;
    for (auto _ : state) {
        scene.input->NextFrame();
        scene.runtime.Step(1.0f / 60.0f);
        snapped += handler->search.snapModeLastSnappedToSocket ? 1 : 0;
        ++frames;
    }
    // The share of frames in which the gate stood snapped (1 when it stays so).
    state.counters["snapped"] = frames ? static_cast<double>(snapped) / frames : 0.0;
}
BENCHMARK(BM_SnapFrame30Products)->Unit(benchmark::kMicrosecond);

}  // namespace
