#pragma once
// The site photo behind the 3D scene: the photo's interface rectangle that BackgroundEditor moves,
// turns and scales, drawn by a camera of its own before the main camera, which then only clears
// depth. While a photo is shown the paving is hidden and the shadow catcher takes its place, so
// that the products stand on the photo with their shadows.
//
// The photo space is a rectangle over the screen whose interface unit is 1 / sqrt(0.0265) pixels
// (about 6.14): with the editor's drag factor of 0.0265 units per pixel times the screen's share
// of the reference rectangle, the photo then follows the finger exactly.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Button;
class Camera;
class SceneObject;
class Sprite;
}  // namespace Engine

namespace Configurator {
class BackgroundEditor;
class ImportedPhotoManager;
}  // namespace Configurator

namespace App {

class OrbitCamera;
class SitePhotoView;

struct SitePhotoWiring {
    Engine::Camera* mainCamera = nullptr;
    Engine::SceneObject* ground = nullptr;
    OrbitCamera* orbit = nullptr;
};

struct SitePhoto {
    static constexpr int kPhotoLayer = 30;
    // Picked photos are brought down to this larger side.
    static constexpr int kPickedPhotoSide = 2048;
    // A photo file larger than this is not read at all.
    static constexpr std::uintmax_t kMaxPhotoFileBytes = 64u * 1024u * 1024u;
    // How dark the products' shadows fall on the photo (0: not at all, 1: black).
    static constexpr float kShadowDarkness = 0.55f;

    Engine::SceneObject* space = nullptr;
    Engine::SceneObject* photo = nullptr;
    Configurator::BackgroundEditor* editor = nullptr;
    Configurator::ImportedPhotoManager* tools = nullptr;
    SitePhotoView* view = nullptr;
    Engine::SceneObject* shadowCatcher = nullptr;

    static SitePhoto Build(const SitePhotoWiring& wiring);

    // Shows the picture as the site photo; none hides the photo.
    void Show(std::shared_ptr<Engine::Sprite> picture) const;
    // Reads a photo file (size checked from its header, brought down to 2048 pixels) and shows it at
    // the default placement. Empty on success, else a message that names the file; the photo shown
    // before then stays.
    static std::string LoadFile(const std::string& path);
    // Before the open project's element file is written: the photo's placement and picture (when a
    // photo is shown) and the sun.
    static void SaveWithProject();
    // Photo mode: gestures move the photo instead of turning the view.
    void SetEditing(bool editing) const;
};

}  // namespace App
