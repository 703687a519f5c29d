#pragma once
// The start screen's interface: the title at the top left and the bottom bar with its large
// buttons ("Catalogue", "Projet", "Capture"), on a canvas scaled from the reference resolution,
// with the event system that routes taps and clicks to them.
#include <functional>

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace App {

struct StartInterface {
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* bottomBar = nullptr;
    Engine::Button* catalogueButton = nullptr;
    Engine::Button* projectButton = nullptr;
    Engine::Button* captureButton = nullptr;

    static StartInterface Build();
};

}  // namespace App
