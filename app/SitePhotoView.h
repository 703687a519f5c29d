#pragma once
// Draws the site photo: each frame the photo's rectangle, as the interface lays it out on the
// screen, becomes a quad seen by an orthographic camera placed far below the scene (where nothing
// casts a shadow on it), drawn before the main camera. With a photo the main camera clears only
// depth, the paving is hidden and the shadow catcher shown; without one they are as before.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Camera;
class Material;
class Mesh;
class SceneObject;
}  // namespace Engine

namespace App {

class OrbitCamera;

class SitePhotoView : public Engine::ComponentOf<SitePhotoView> {
public:
    // Wiring.
    Engine::Ref<Engine::SceneObject> photo;        // the rectangle with Image and BackgroundEditor
    Engine::Ref<Engine::SceneObject> space;        // the photo space over the screen
    Engine::Ref<Engine::Camera> photoCamera;
    Engine::Ref<Engine::Camera> mainCamera;
    Engine::Ref<Engine::SceneObject> ground;       // hidden while a photo is shown
    Engine::Ref<Engine::SceneObject> shadowCatcher;  // shown while a photo is shown
    std::shared_ptr<Engine::Mesh> quad;
    std::shared_ptr<Engine::Material> material;
    OrbitCamera* orbit = nullptr;  // set aside while the photo is edited

    // The photo space's unit in pixels.
    static float UnitPixels();
    bool IsShowing() const { return showing_; }

protected:
    void LateUpdate() override;

private:
    void SetShowing(bool showing);
    bool showing_ = false;
    bool started_ = false;
};

}  // namespace App
