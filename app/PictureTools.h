#pragma once
// The pictures of the workspace: the site photo (SitePhoto), photos brought in (the desktop's open
// dialog, the webcam, a file dropped on the window), screenshots with their preview ("Enregistrer",
// "Envoyer", "Annuler") and snapshot exports. Its buttons stand on a plain tool bar at the top
// right of the start interface: "Photo" (move, turn and scale the photo; a second tap ends it),
// "Importer", "Caméra", "Soleil" (a drag turns the sun; a second tap ends it). The start interface's "Capture" button opens the preview.
#include <functional>
#include <string>

#include "SitePhoto.h"
#include "platform/resources/Picture.h"

namespace Engine {
class Button;
class Camera;
class SceneObject;
class Text;
}  // namespace Engine

namespace App {

class OrbitCamera;
struct StartInterface;

struct PictureToolsWiring {
    Engine::Camera* mainCamera = nullptr;
    Engine::SceneObject* sun = nullptr;
    Engine::SceneObject* ground = nullptr;
    OrbitCamera* orbit = nullptr;
    const StartInterface* ui = nullptr;
    // The system components' object (SystemScene), for the project manager.
    Engine::SceneObject* system = nullptr;
    // The screen as drawn this frame, rows top first.
    std::function<Engine::Picture()> readScreen;
    // A camera rendered off screen into a picture of the given size, rows top first.
    std::function<Engine::Picture(Engine::Camera&, int, int)> renderCamera;
};

struct PictureTools {
    SitePhoto site;
    Engine::SceneObject* toolBar = nullptr;
    Engine::Button* photoButton = nullptr;
    Engine::Button* importButton = nullptr;
    Engine::Button* cameraButton = nullptr;
    Engine::Button* sunButton = nullptr;
    Engine::SceneObject* preview = nullptr;
    Engine::Button* keepButton = nullptr;
    Engine::Button* sendButton = nullptr;
    Engine::Button* cancelButton = nullptr;

    static PictureTools Build(const PictureToolsWiring& wiring);
};

}  // namespace App
