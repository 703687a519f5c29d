#pragma once
// The AR screen: the camera image fills the background, the tracking engine looks for the
// targets of the chosen dataset in it, and the product stands on a target while it is found.
// The 3D camera uses the camera's intrinsics, so the model sits on the print.
#include <string>

#include "CommandLine.h"

namespace Engine {
class Camera;
class Runtime;
class SceneObject;
namespace Tracking {
class TrackingEngine;
}
}  // namespace Engine

namespace App {

class Display;

struct ArScene {
    Engine::Camera* camera = nullptr;
    Engine::Tracking::TrackingEngine* engine = nullptr;
    Engine::SceneObject* background = nullptr;
    Engine::SceneObject* targets = nullptr;

    // The dataset shipped with the demo content.
    static constexpr const char* kDemoDataset = "<StreamingAssets>/ARSETS/demo.xml";
    // What stands on every target of the demo datasets.
    static constexpr const char* kDemoProduct = "3D/Portail/PortailAjoureBarreaux";

    // Builds the screen in the current runtime from --camera, --camera-settings and --ar-dataset.
    static ArScene Build(const CommandLine& options);
    // With --shots-every N and --screenshot FILE: a picture every N frames, FILE-0000.png,
    // FILE-0030.png... (the frame number before the extension).
    static void AddShotSequence(Engine::Runtime& runtime, Display& display, const CommandLine& options);
};

}  // namespace App
