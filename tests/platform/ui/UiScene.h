#pragma once
// A scene with a scaled root canvas, an event system and scripted input, for the toolkit tests.
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRaycaster.h"

struct UiScene {
    Engine::Runtime runtime;
    std::shared_ptr<Engine::ScriptedInput> input = std::make_shared<Engine::ScriptedInput>();
    Engine::SceneObject* canvas = nullptr;
    Engine::EventSystem* events = nullptr;

    explicit UiScene(Engine::Vector2 screen = {1920, 1080}) {
        Engine::Input::SetSource(input);
        Engine::Input::Install(runtime);
        Engine::Input::State().Feed(Engine::InputEvent::ScreenSize(screen.x, screen.y, 160));
        canvas = Engine::CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::UIRaycaster>();
        events = Engine::CreateObject("EventSystem")->AddComponent<Engine::EventSystem>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
    }

    // An object with a rectangle placed by its lower-left corner and size, in canvas units
    // measured from the parent's lower-left corner.
    static Engine::SceneObject* Box(const std::string& name, Engine::SceneObject* parent, Engine::Rect area) {
        Engine::SceneObject* object = Engine::CreateObject(name, parent);
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        rect->anchoredPosition = area.position();
        rect->sizeDelta = area.size();
        return object;
    }
    // A box that takes rays.
    static Engine::SceneObject* Panel(const std::string& name, Engine::SceneObject* parent, Engine::Rect area) {
        Engine::SceneObject* object = Box(name, parent, area);
        object->AddComponent<Engine::Image>();
        return object;
    }
};
