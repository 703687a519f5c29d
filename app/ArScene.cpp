/*
 * Assembles a camera object that carries the tracking engine, a picture plane as its child, and
 * the objects that load datasets and models. On each new engine frame the plane's CameraImage
 * component refills the texture, then sets the 3D camera's field of view and the plane's size from
 * the engine's values, so that picture and models line up. The logic objects are wired while
 * inactive and switched on last. AddShotSequence works apart from this, writing numbered pictures
 * from an end-of-frame hook.
 */
#include "ArScene.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "CameraFeed.h"
#include "Display.h"
#include "Look.h"
#include "Screenshot.h"
#include "ar/AndroidCameraFocus.h"
#include "ar/CameraConfigHandler.h"
#include "ar/DynamicDataSetLoader.h"
#include "ar/DynamicTrackableTracker.h"
#include "ar/ModelLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture2D.h"
#include "platform/tracking/CameraSettings.h"
#include "platform/tracking/TrackingEngine.h"
#include "product/TemplateLoader.h"

namespace App {

using namespace Engine;
namespace AR = Quorvel::AR;

namespace {

// The plane's size is computed in proportion to this distance, so it covers the same part of the
// view at any value. The far clip plane is set to twice it, 100, which keeps the picture inside
// the visible range.
constexpr float kBackgroundDistance = 50.0f;

// Keeps the background plane showing the frame the tracker saw last, at the size that fills
// the 3D camera's view at its distance.
class CameraImage : public ComponentOf<CameraImage> {
public:
    // Must carry both the TrackingEngine and the Camera, since both are looked up on it.
    Ref<SceneObject> engineObject;
    std::shared_ptr<Texture2D> texture;

protected:
    void LateUpdate() override {
        auto* engine = engineObject ? engineObject->GetComponent<Tracking::TrackingEngine>() : nullptr;
        const Tracking::VideoFrame* frame = engine ? engine->LastFrame() : nullptr;
        // A frame is uploaded once, however many times the loop runs before the next one. Until a
        // first frame exists, the plane keeps its placeholder texture and size.
        if (!frame || frame->rgb.empty() || engine->FrameCount() == shown_) return;
        shown_ = engine->FrameCount();
        // Widens three bytes a pixel to four with full opacity: pixel 2 moves from bytes 6-8 to
        // bytes 8-10, and byte 11 becomes 255. The buffer is a member so that its memory is reused
        // between frames.
        rgba_.resize(std::size_t(frame->width) * std::size_t(frame->height) * 4);
        for (std::size_t i = 0, n = std::size_t(frame->width) * std::size_t(frame->height); i < n; ++i) {
            rgba_[4 * i] = frame->rgb[3 * i];
            rgba_[4 * i + 1] = frame->rgb[3 * i + 1];
            rgba_[4 * i + 2] = frame->rgb[3 * i + 2];
            rgba_[4 * i + 3] = 255;
        }
        texture->SetPixelDataTopDown(frame->width, frame->height, rgba_);
        // The 3D camera sees what the camera saw: same vertical field, the frame's proportions.
        if (auto* camera = engineObject->GetComponent<Camera>()) camera->fieldOfView = float(engine->VerticalFieldOfView());
        const Tracking::CameraIntrinsics k = engine->ActiveIntrinsics();
        // Pinhole projection: an image 480 pixels high with fy 600 spans 480 / 600 * 50 = 40 units
        // at the plane's distance.
        const float height = float(frame->height / k.fy) * kBackgroundDistance;
        const float width = float(frame->width / k.fx) * kBackgroundDistance;
        // Off-centre principal points shift the picture against the optical axis.
        const float dx = float((0.5 * frame->width - k.cx) / k.fx) * kBackgroundDistance;
        // Image rows count downwards while y points up, so the terms are swapped compared with dx.
        // With 480 rows, cy 250 and fy 500, the plane moves up by 10 / 500 * 50 = 1 unit.
        const float dy = float((k.cy - 0.5 * frame->height) / k.fy) * kBackgroundDistance;
        // The mesh is a quad of size 1 by 1, so the scale is the plane's size directly. Both
        // values are local to the camera object, its parent, so the plane follows the camera.
        GetObject()->SetLocalScale(Vector3(width, height, 1.0f));
        GetObject()->SetLocalPosition(Vector3(dx, dy, kBackgroundDistance));
    }

private:
    // Starts at -1, which no frame count equals, so the first frame is not skipped.
    long shown_ = -1;
    std::vector<std::uint8_t> rgba_;
};

SceneObject* BuildBackground(SceneObject* cameraObject) {
    SceneObject* plane = CreateObject("CameraImage", cameraObject);
    // A 2x2 placeholder until the first frame arrives. The material and the CameraImage component
    // share this one texture, so new pixels show without touching the material.
    auto texture = std::make_shared<Texture2D>(2, 2, "camera image");
    auto material = std::make_shared<Material>("Unlit/CameraImage");
    material->SetTexture(Material::kMainTexture, texture);
    material->SetFloat("_Cull", 0.0f);
    material->renderQueue = static_cast<int>(RenderQueue::Background);
    plane->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreateQuad(1.0f, 1.0f));
    auto* renderer = plane->AddComponent<MeshRendererComponent>();
    renderer->SetSharedMaterial(material);
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    auto* image = plane->AddComponent<CameraImage>();
    image->engineObject = cameraObject;
    image->texture = texture;
    return plane;
}

}  // namespace

// Leaves the parent null, so the command line's scene is built as one that stands alone, with its
// own sun and the main camera tag.
ArScene ArScene::Build(const CommandLine& options) {
    ArSceneSettings settings;
    settings.cameraSource = options.cameraSource;
    settings.cameraSettingsPath = options.cameraSettingsPath;
    settings.datasetPath = options.arDatasetPath;
    return Build(settings);
}

ArScene ArScene::Build(const ArSceneSettings& settings) {
    ArScene scene;
    Configuration::TemplateLoader::RegisterResourceExtensions();
    SceneObject* parent = settings.parent;
    const bool alone = parent == nullptr;

    SceneObject* cameraObject = CreateObject("ARCamera", parent);
    cameraObject->SetPosition(settings.position);
    if (alone) cameraObject->tag = "MainCamera";
    scene.camera = cameraObject->AddComponent<Camera>();
    scene.camera->clearFlags = CameraClearFlags::SolidColor;
    scene.camera->backgroundColor = Color(0, 0, 0, 1);
    scene.camera->nearClipPlane = 0.01f;
    scene.camera->farClipPlane = 2.0f * kBackgroundDistance;
    // Drawn after any other camera, over the whole screen.
    scene.camera->depth = 100.0f;
    cameraObject->AddComponent<AR::CameraConfigHandler>();
    cameraObject->AddComponent<AR::CameraBackgroundLayerSetter>();

    scene.engine = cameraObject->AddComponent<Tracking::TrackingEngine>();
    scene.engine->cameraSource = settings.cameraSource;
    // A live camera is tracked beside the frame loop; a video file frame by frame, so that a
    // run gives the same pictures every time.
    const std::string& source = settings.cameraSource;
    // When frames are handed in, cameraSource is empty and cannot show that the camera is live, so
    // the flag has to say it.
    scene.engine->trackOnWorker = settings.liveFramesHandedIn || CameraFeed::IsLive(source);
    scene.engine->arCamera = cameraObject;
    if (!settings.cameraSettingsPath.empty()) {
        // If the settings can't be read, hasIntrinsics stays false and the run goes on with the
        // assumed field of view.
        if (auto k = Tracking::ReadCameraSettings(settings.cameraSettingsPath)) {
            scene.engine->intrinsics = *k;
            scene.engine->hasIntrinsics = true;
        }
    }
    if (!scene.engine->hasIntrinsics) Log::Info("AR camera: no camera settings, a 60 degree field of view is assumed");
    scene.background = BuildBackground(cameraObject);

    if (alone) {
        SceneObject* sunObject = CreateObject("Sun");
        sunObject->SetRotation(Quaternion::LookRotation(Vector3(0.4f, -0.8f, 0.45f)));
        auto* sun = sunObject->AddComponent<Light>();
        sun->color = Look::kSunColor;
        sun->intensity = 1.0f;
        sun->shadows = false;
    }

    // The AR logic: targets placed under one parent, models from the table, the dataset loaded
    // once the engine has started. The loader has an object of its own: activating it again
    // loads a newly chosen dataset without touching the models.
    scene.targets = CreateObject("ImageTargets", parent);
    SceneObject* logic = CreateObject("ARLogic", parent);
    // Inactive while components are added and their fields set. Activating the dataset object is
    // what loads a dataset, so switching on earlier would start it before its path and target
    // parent are known.
    logic->SetActive(false);
    scene.models = logic->AddComponent<AR::ModelLoader>();
    // A tabletop preview: whatever its width, the product stands whole on the print.
    scene.models->fitToTarget = true;
    using Source = AR::ModelLoader::TrackerModelSource;
    // Each of these target names gets the same demo product. The records are only a starting
    // table: ArView rewrites them when a product is in view and appends names it does not find.
    for (const char* target : {"rich", "page_portail", "page_cloture", "page_garde_corps"})
        scene.models->trackerModels.data.push_back({target, Source::Resource, kDemoProduct});
    scene.inView = logic->AddComponent<AR::DynamicTrackableTracker>();
    scene.inView->trackingEngineObject = cameraObject;
    logic->AddComponent<AR::AndroidCameraFocus>();
    SceneObject* datasets = CreateObject("ARDataset", logic);
    scene.loader = datasets->AddComponent<AR::DynamicDataSetLoader>();
    scene.loader->trackerParent = scene.targets;
    // An empty path selects the demo dataset. This must be set before the activation below.
    scene.loader->defaultDatasetPath = settings.datasetPath.empty() ? std::string(kDemoDataset) : settings.datasetPath;
    logic->SetActive(true);
    Log::Info("AR screen: camera " + settings.cameraSource + ", dataset " + AR::DynamicDataSetLoader::dataSetName);
    return scene;
}

void ArScene::AddShotSequence(Runtime& runtime, Display& display, const CommandLine& options) {
    // Does nothing unless both an interval and a file name are given.
    if (options.shotsEvery <= 0 || options.screenshotPath.empty()) return;
    const std::filesystem::path base(options.screenshotPath);
    // Shared ownership keeps the counter alive after this function returns. The display is
    // captured by reference instead, so it must outlive the frames that run the hook.
    auto frame = std::make_shared<int>(0);
    runtime.AddFrameHook(FramePhase::EndOfFrame, [&display, base, frame, every = options.shotsEvery] {
        const int index = (*frame)++;
        // Counting starts at 0, so the first frame is written: an interval of 30 gives frames 0,
        // 30 and 60.
        if (index % every != 0) return;
        char number[16];
        // Four digits is a minimum width, so frame 12345 becomes "-12345"; the buffer holds the
        // longest int.
        std::snprintf(number, sizeof number, "-%04d", index);
        std::filesystem::path path = base;
        path.replace_filename(base.stem().string() + number + base.extension().string());
        const Picture screen = display.ReadScreen();
        std::string error;
        // An empty picture is caught before any write, which leaves the error text empty, hence
        // the separate wording in the log. A failed picture is only logged, and later ones are
        // still tried.
        if (screen.IsEmpty() || !WriteScreenshot(screen, path.string(), &error))
            Log::Error("AR picture not written to " + path.string() + ": " + (screen.IsEmpty() ? "nothing drawn" : error));
    });
}

}  // namespace App
