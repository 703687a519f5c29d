/*
 * Turns a camera's view into a picture file. GenerateSnapshot and ExportTo each choose a camera,
 * put the mask and overlay into shared static fields and call TakeHiResShot, which renders through
 * RenderShot, encodes and writes. RenderShot reads the mask and overlay from those fields, not
 * from arguments, so they must be set before it runs. A failure travels back as an empty picture
 * or an empty path. ExportScreenshot and ExportTo also hide scene objects before the shot and show
 * them again after it.
 */
#include "project/ExportScreenshots.h"

#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"
#include "project/ProjectManager.h"
#include "project/ScreenshotNames.h"
#include "project/TransparentComposition.h"

namespace Configurator {

namespace {

// The camera is enabled just for this one render and comes back disabled whatever its state was
// before, so a caller that needs the old state must keep it.
Engine::Picture RenderOnce(Engine::Camera& camera, int width, int height) {
    // Calling an empty std::function would throw, so without a renderer the result is an empty
    // picture and the camera is not touched.
    if (!ExportScreenshots::renderCamera) return {};
    camera.SetEnabled(true);
    Engine::Picture picture = ExportScreenshots::renderCamera(camera, width, height);
    camera.SetEnabled(false);
    return picture;
}

}  // namespace

std::string ExportScreenshots::CaptureFolder() {
    // The app's own data folder: on the desktop nothing is written above it.
    const std::string root = Engine::StorageRoots::PersistentDataRoot();
    Engine::Log::Info("Capture root: " + root);
    const std::string project = ProjectManager::instance ? ProjectManager::instance->activeProject : std::string();
    std::filesystem::path folder = std::filesystem::path(root) / "CAPTURES";
    // With no open project this level is left out and the folder becomes CAPTURES/CONFIG.
    if (!project.empty()) folder /= project;
    folder /= "CONFIG";
    std::error_code ec;
    // The error_code overload reports a failure without throwing; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Engine::Log::Error("The capture folder " + folder.string() + " cannot be made: " + ec.message());
        return {};
    }
    // TakeHiResShot appends the file name directly, so the separator has to be part of the folder.
    return folder.string() + "/";
}

namespace {

// Returns just the objects it switched off itself. Null references and objects that were already
// inactive are skipped, so showing the returned list again cannot reveal something that was hidden
// before the export.
std::vector<Engine::SceneObject*> Hide(const std::vector<Engine::Ref<Engine::SceneObject>>& objects) {
    std::vector<Engine::SceneObject*> hidden;
    for (const auto& ref : objects) {
        Engine::SceneObject* object = ref.Get();
        if (!object || !object->activeSelf()) continue;
        object->SetActive(false);
        hidden.push_back(object);
    }
    return hidden;
}

}  // namespace

void ExportScreenshots::ExportScreenshot() {
    const std::vector<Engine::SceneObject*> hidden = Hide(sceneElementsToHide);
    GenerateSnapshot();
    for (Engine::SceneObject* object : hidden) object->SetActive(true);
    // These fields are static; releasing them keeps this shot's mask and overlay from reaching a
    // later one.
    currentMask.reset();
    currentOverlay.reset();
}

std::string ExportScreenshots::ExportTo(const std::string& folder, const std::string& name) {
    ScreenshotParameters* parameters = screenshotParameters.Get();
    Engine::Camera* camera = parameters && parameters->camera.Get() ? parameters->camera.Get() : Engine::Camera::GetMain();
    if (!camera) {
        Engine::Log::Error("No camera to export");
        return {};
    }
    const std::vector<Engine::SceneObject*> hidden = Hide(sceneElementsToHide);
    currentMask = parameters ? parameters->maskTexture : nullptr;
    currentOverlay = parameters ? parameters->overLayTexture : nullptr;
    // The folder is joined to the name as it stands, so the caller must end it with a separator.
    // Without parameters the shot is transparent and 256 by 256.
    const std::string written = TakeHiResShot(*camera, parameters ? parameters->withTransparency : true, parameters ? parameters->width : 256,
                                              parameters ? parameters->height : 256, folder, name);
    for (Engine::SceneObject* object : hidden) object->SetActive(true);
    currentMask.reset();
    currentOverlay.reset();
    lastWrittenPath = written;
    return written;
}

bool ExportScreenshots::GenerateSnapshot() {
    // Cleared first, so that the early returns below leave an empty path and not the one of an
    // earlier picture.
    lastWrittenPath.clear();
    const std::string folder = CaptureFolder();
    if (folder.empty()) return false;
    const std::string name = SnapshotFileName(productPath, LocalTimeNow());
    Engine::Log::Info(folder + " : " + name);
    ScreenshotParameters* parameters = screenshotParameters.Get();
    if (!parameters && GetObject()) parameters = GetObject()->GetComponent<ScreenshotParameters>();
    Engine::Camera* camera = nullptr;
    std::string written;
    if (parameters) {
        Engine::Log::Info("screenshotParameters found");
        currentMask = parameters->maskTexture;
        currentOverlay = parameters->overLayTexture;
        camera = parameters->camera.Get() ? parameters->camera.Get() : Engine::Camera::GetMain();
        if (!camera) {
            Engine::Log::Error("No camera to export");
            return false;
        }
        written = TakeHiResShot(*camera, parameters->withTransparency, parameters->width, parameters->height, folder, name);
    } else {
        Engine::Log::Info("screenshotParameters not found");
        currentMask.reset();
        currentOverlay.reset();
        camera = Engine::Camera::GetMain();
        if (!camera) {
            Engine::Log::Error("No camera to export");
            return false;
        }
        written = TakeHiResShot(*camera, true, 256, 256, folder, productPath);
    }
    lastWrittenPath = written;
    return !written.empty();
}

Engine::Picture ExportScreenshots::RenderShot(Engine::Camera& camera, bool hasTransparency, int width, int height) {
    if (!hasTransparency) {
        Engine::Picture picture = RenderOnce(camera, width, height);
        // Alpha is the fourth byte of each pixel: two pixels take 8 bytes, and indices 3 and 7
        // become 255. An empty picture skips the loop.
        for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
        return picture;
    }
    // The two renders overwrite the background and the clear flags, so both are kept here and put
    // back before composing.
    const Engine::Color keptColour = camera.backgroundColor;
    const Engine::CameraClearFlags keptClear = camera.clearFlags;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = Engine::Color(0, 0, 0, 1);
    const Engine::Picture onBlack = RenderOnce(camera, width, height);
    camera.backgroundColor = Engine::Color(1, 1, 1, 1);
    // The same view on white shows how much background comes through. With linear blending, a mid
    // grey (0.5) covering half a pixel gives 0.25 on black and 0.75 on white; the gap of 0.5 is
    // the uncovered share. The scene must not change between the two renders.
    const Engine::Picture onWhite = RenderOnce(camera, width, height);
    camera.backgroundColor = keptColour;
    camera.clearFlags = keptClear;
    Engine::Picture picture = ComposeTransparent(onBlack, onWhite);
    if (currentMask || currentOverlay) ApplyMaskAndOverlay(picture, currentMask.get(), currentOverlay.get());
    return picture;
}

std::string ExportScreenshots::TakeHiResShot(Engine::Camera& camera, bool hasTransparency, int resWidth, int resHeight,
                                             const std::string& savePath, const std::string& filenameWoExtension) {
    currentCamera = &camera;
    currentTransparency = hasTransparency;
    currentWidth = resWidth;
    currentHeight = resHeight;
    currentFolder = savePath;
    currentName = filenameWoExtension;
    // An export camera of its own stays disabled after the shot; a camera that was drawing the
    // screen (the main camera) goes on drawing it.
    const bool wasEnabled = camera.IsEnabled();
    const Engine::Picture picture = RenderShot(camera, hasTransparency, resWidth, resHeight);
    camera.SetEnabled(wasEnabled);
    if (!picture.IsValid()) {
        Engine::Log::Error("Snapshot not taken: the camera could not be rendered");
        return {};
    }
    // JPEG has no alpha channel, so a transparent shot has to be a PNG; the extension below
    // follows the same flag.
    const Engine::EncodedImage encoded =
        hasTransparency ? Engine::ImageCodec::EncodePng(picture) : Engine::ImageCodec::EncodeJpeg(picture, Engine::ImageCodec::defaultJpegQuality);
    const std::string path = savePath + filenameWoExtension + (hasTransparency ? ".png" : ".jpg");
    std::string error = encoded.error;
    // The encoder is checked first, so a failed encoding never reaches the disk and its own error
    // text is the one logged.
    if (!encoded.Succeeded() || !Engine::WriteFileAtomic(path, encoded.bytes, &error)) {
        Engine::Log::Error("Snapshot not written to " + path + ": " + error);
        return {};
    }
    Engine::Log::Info("Took screenshot to: " + path);
    return path;
}

}  // namespace Configurator
