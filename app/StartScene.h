#pragma once
#include <string>
// The scene the app opens on: a camera orbiting the product, the sun with shadows, the ground,
// the product (the placeholder gate until product templates are loaded) and the interface.
#include "StartInterface.h"

namespace Engine {
class Camera;
class Light;
class SceneObject;
}  // namespace Engine

namespace App {

class OrbitCamera;

struct StartScene {
    Engine::Camera* camera = nullptr;
    OrbitCamera* orbit = nullptr;
    Engine::Light* sun = nullptr;
    Engine::SceneObject* ground = nullptr;
    Engine::SceneObject* product = nullptr;
    StartInterface ui;

    // Builds everything in the current runtime and sets the scene's lighting.
    // With a product path, that template is shown and the camera framed on it.
    static StartScene Build(const std::string& productPath = "");
};

}  // namespace App
