#pragma once
// The AR view inside the screens' run: while "Réalité augmentée" is the current screen, the AR
// scene (ArScene) is built and drawn behind the interface; leaving the screen destroys it, which
// releases the camera, and gives the screens' 3D view back as it was. The camera is the one of
// `--camera`, else the first webcam; when none opens the screen says so. The model on the
// targets is the product in view (a copy of what it draws), else the demo gate. The browser build
// has none (app/web).
#include <string>

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace App {

class OrbitCamera;

struct ArViewWiring {
    Engine::SceneObject* screen = nullptr;  // the "Réalité augmentée" screen
    Engine::Camera* screensCamera = nullptr;
    OrbitCamera* orbit = nullptr;
    std::string cameraSource;        // empty: the first webcam
    std::string cameraSettingsPath;
    std::string datasetPath;         // empty: the demo dataset
};

void InstallArView(const ArViewWiring& wiring);
// Whether the AR view is opening its camera now (the progress band shows meanwhile).
bool ArViewOpensCamera();

}  // namespace App
