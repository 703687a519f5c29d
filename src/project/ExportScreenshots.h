#pragma once
// Snapshot exports: one camera rendered into a picture of a fixed size, with a transparent
// background when asked (two renders, on black and on white, composed), a mask and an overlay,
// written into the capture folder of the open project ("CAPTURES/<project>/CONFIG/") under the
// product's name and the date and time. The scene objects of `sceneElementsToHide` are switched
// off during an export (the site photo, the interface).
//
// The capture root is the app's own data folder (on the tablet it is a folder next to it).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/resources/Picture.h"
#include "project/ScreenshotParameters.h"

namespace Engine {
class Camera;
class SceneObject;
}  // namespace Engine

namespace Configurator {

class ExportScreenshots : public Engine::ComponentOf<ExportScreenshots> {
public:
    // Renders a camera into a picture of the given size, rows top first (the app gives the
    // renderer's off-screen rendering); without it nothing can be exported.
    using CameraRendering = std::function<Engine::Picture(Engine::Camera& camera, int width, int height)>;
    static inline CameraRendering renderCamera;

    std::string productPath;
    std::vector<Engine::Ref<Engine::SceneObject>> sceneElementsToHide;
    Engine::Ref<ScreenshotParameters> screenshotParameters;

    // The shot under way (shared by every exporter, as one export runs at a time).
    static inline Engine::Camera* currentCamera = nullptr;
    static inline int currentWidth = 0;
    static inline int currentHeight = 0;
    static inline bool currentTransparency = false;
    static inline std::string currentFolder;
    static inline std::string currentName;
    static inline std::shared_ptr<Engine::Picture> currentMask;
    static inline std::shared_ptr<Engine::Picture> currentOverlay;
    // The path of the last picture written ("" when the last export failed).
    static inline std::string lastWrittenPath;

    void SetProductPath(const std::string& path) { productPath = path; }
    // Hides the objects to hide, GenerateSnapshot, shows them again.
    void ExportScreenshot();
    // Into the capture folder; false (logged) when nothing was written.
    bool GenerateSnapshot();
    // With this exporter's parameters and hidden objects, into folder + name (+ extension); the
    // path written or "".
    std::string ExportTo(const std::string& folder, const std::string& name);
    // The capture folder of the open project, made when missing ("" when it cannot be).
    static std::string CaptureFolder();

    // Renders and writes folder + name + ".jpg" (opaque) or ".png" (transparent). The path written,
    // or "" (logged) on failure. The camera is left disabled, as after every shot.
    static std::string TakeHiResShot(Engine::Camera& camera, bool hasTransparency, int resWidth, int resHeight,
                                     const std::string& savePath, const std::string& filenameWoExtension);
    // The picture TakeHiResShot writes, without writing it.
    static Engine::Picture RenderShot(Engine::Camera& camera, bool hasTransparency, int width, int height);
};

}  // namespace Configurator
