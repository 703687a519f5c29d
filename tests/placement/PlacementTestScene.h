#pragma once
// A placement scene for the tests: a runtime with scripted input on a 1000 x 600 screen, a main
// camera at (0, 1, -8) looking along +z, and a handle built from the template around a 2 x 1.6 x
// 0.1 product, 4 m in front of the camera, made current.
#include <memory>

#include "geometry/ObjectTools.h"
#include "placement/ElementHandle.h"
#include "placement/ElementHandleManager.h"
#include "placement/HandleTemplate.h"
#include "placement/InputData.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"

struct PlacementScene {
    static constexpr float kWidth = 1000.0f, kHeight = 600.0f;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::ScriptedInput> input = std::make_shared<Engine::ScriptedInput>();
    Engine::Camera* camera = nullptr;
    Configurator::ElementHandle* handle = nullptr;

    PlacementScene() {
        Engine::Input::State().Reset();
        Engine::Input::SetSource(input);
        Engine::Input::Install(runtime);
        Engine::Camera::SetScreenSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        input->Screen(kWidth, kHeight, 96.0f);
        Engine::SceneObject* cameraObject = Engine::CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->SetPosition(Engine::Vector3(0, 1, -8));
        camera = cameraObject->AddComponent<Engine::Camera>();
        Configurator::InputData::Ensure();
        handle = Configurator::HandleTemplate::Build("Handle", Engine::Vector3(2.0f, 1.6f, 0.1f));
        handle->GetObject()->SetLocalPosition(Engine::Vector3(0, 0, -4));
        handle->Select();
        Step();
    }
    ~PlacementScene() { Engine::Input::SetSource(nullptr); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
    }
    // Plays what is queued, frame by frame.
    void Play() {
        while (!input->IsIdle()) Step();
        Step();
    }
    // Press at `from`, one move to `to`, release there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 1) {
        input->Press(from);
        for (int i = 1; i <= steps; ++i) input->NextFrame().Move(from + (to - from) * (static_cast<float>(i) / steps));
        input->NextFrame().Release(to).NextFrame();
        Play();
    }
    // The screen point of a world point.
    Engine::Vector2 ScreenOf(const Engine::Vector3& world) const {
        const Engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Engine::Vector2 ScreenOfChild(const char* name) const {
        return ScreenOf(Part(name)->GetPosition());
    }
    Engine::SceneObject* Part(const char* name) const {
        return Quorvel::Tools::ObjectTools::FindObjectInChildren(name, handle->GetObject());
    }
    static void UseTool(Configurator::ElementHandleManager::Tool tool) { Configurator::ElementHandleManager::ChangeTool(tool); }
};
