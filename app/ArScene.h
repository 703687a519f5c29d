#pragma once
// The AR scene: the camera image fills the background, the tracking engine looks for the
// targets of the chosen dataset in it, and a model stands on a target while it is found. The 3D
// camera uses the camera's intrinsics, so the model sits on the print.
//
// It is built either alone (`--camera` without a script: the whole run is the AR scene) or
// inside the screens' run under one parent (the "Réalité augmentée" screen, ArView), where it
// stands far below the workspace's scene so that neither camera sees the other's objects.
#include <string>

#include "CommandLine.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
class Runtime;
class SceneObject;
namespace Tracking {
class TrackingEngine;
}
}  // namespace Engine

namespace Quorvel::AR {
class DynamicDataSetLoader;
class DynamicTrackableTracker;
class ModelLoader;
}  // namespace Quorvel::AR

namespace App {

class Display;

struct ArSceneSettings {
    // A video file, "webcam:N" or a camera number.
    std::string cameraSource;
    std::string cameraSettingsPath;  // the camera's intrinsics (JSON); empty: a 60 degree field
    // The frames of a live camera are handed to the engine by the caller (cameraSource empty):
    // they are tracked beside the frame loop.
    bool liveFramesHandedIn = false;
    std::string datasetPath;         // the dataset's ".xml"; empty: the demo dataset
    // Inside the screens' run: every object under this parent, the camera untagged (the screens'
    // camera stays the main one), no light of its own (the screens' sun lights the model).
    Engine::SceneObject* parent = nullptr;
    Engine::Vector3 position;
};

struct ArScene {
    Engine::Camera* camera = nullptr;
    Engine::Tracking::TrackingEngine* engine = nullptr;
    Engine::SceneObject* background = nullptr;
    Engine::SceneObject* targets = nullptr;
    Quorvel::AR::ModelLoader* models = nullptr;
    Quorvel::AR::DynamicTrackableTracker* inView = nullptr;
    Quorvel::AR::DynamicDataSetLoader* loader = nullptr;

    // The dataset shipped with the demo content.
    static constexpr const char* kDemoDataset = "<StreamingAssets>/ARSETS/demo.xml";
    // What stands on every target of the demo datasets.
    static constexpr const char* kDemoProduct = "3D/Portail/PortailAjoureBarreaux";

    // Builds the scene alone in the current runtime from --camera, --camera-settings and --ar-dataset.
    static ArScene Build(const CommandLine& options);
    static ArScene Build(const ArSceneSettings& settings);
    // With --shots-every N and --screenshot FILE: a picture every N frames, FILE-0000.png,
    // FILE-0030.png... (the frame number before the extension).
    static void AddShotSequence(Engine::Runtime& runtime, Display& display, const CommandLine& options);
};

}  // namespace App
