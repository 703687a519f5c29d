#pragma once
// The scene the app opens on: a camera orbiting the product, the sun with shadows, the ground,
// the interface, and the product loader that shows catalogue products (the demo gate unless
// another keyword is given; the placeholder gate when the catalogue cannot be opened).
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
class ProductLoader;

// What the start scene's events are connected to.
struct StartSceneWiring {
    // The "Capture" button: the app writes a capture at the end of the frame.
    std::function<void()> requestCapture;
    // A loaded product is shown (after the camera is framed on it).
    std::function<void(Engine::SceneObject& content)> productShown;
    // The catalogue keyword shown first (empty: the demo gate).
    std::string startProduct;
};

struct StartScene {
    Engine::Camera* camera = nullptr;
    OrbitCamera* orbit = nullptr;
    Engine::Light* sun = nullptr;
    Engine::SceneObject* ground = nullptr;
    ProductLoader* products = nullptr;
    StartInterface ui;

    // The demo range's barred two-leaf gate.
    static constexpr const char* kStartProduct = "PortailAjoureBarreaux";
    // Told to the user when the catalogue could not be opened (the log names the file and why).
    static constexpr const char* kCatalogueNotOpenNotice =
        "Le catalogue n'a pas pu être ouvert : les produits ne peuvent pas être chargés.";

    // Builds everything in the current runtime and sets the scene's lighting.
    static StartScene Build(const StartSceneWiring& wiring);
};

}  // namespace App
