#pragma once
// The scene the app opens on: a camera orbiting the product, the sun with shadows, the ground,
// the product (the placeholder gate until product templates are loaded) and the interface.
//
// This file is the scene's composition root: Build makes every object of the scene and connects
// their events in one place. What the scene asks of the app (taking a capture) comes in through
// StartSceneWiring, so that nothing here reaches for the app's state.
#include <functional>
#include <string>

#include "StartInterface.h"

namespace Engine {
class Camera;
class Light;
class SceneObject;
}  // namespace Engine

namespace App {

class OrbitCamera;

// What the start scene's events are connected to.
struct StartSceneWiring {
    // The "Capture" button: the app writes a capture at the end of the frame.
    std::function<void()> requestCapture;
};

struct StartScene {
    Engine::Camera* camera = nullptr;
    OrbitCamera* orbit = nullptr;
    Engine::Light* sun = nullptr;
    Engine::SceneObject* ground = nullptr;
    Engine::SceneObject* product = nullptr;
    StartInterface ui;

    // Builds everything in the current runtime and sets the scene's lighting.
    // With a product path, that template is shown and the camera framed on it.
    static StartScene Build(const StartSceneWiring& wiring, const std::string& productPath = "");
};

}  // namespace App
