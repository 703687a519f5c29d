#pragma once
// The site photo behind the products: a picture in the interface layer that the user drags with
// one finger (or the mouse) and turns and scales with two (or the mouse with Shift held, and the
// wheel). Its placement is kept in the open project's element set (`bgData`) and the photo itself
// as the project's "backgroundPhoto.jpg". The component sits on the photo's object, whose
// RectTransform it moves, turns and scales, and whose Image holds the picture. One `instance`,
// registered when it starts.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "project/records/SceneData.h"

namespace Engine {
class RectTransform;
class SceneObject;
class Sprite;
}  // namespace Engine

namespace Configurator {

class BackgroundEditor : public Engine::ComponentOf<BackgroundEditor> {
public:
    static constexpr float kDefaultScale = 1.334142f;
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 2.5f;
    // Interface units per screen pixel of a one-finger drag, before the reference width's share.
    static constexpr float kMoveFactor = 0.0265f;
    // Degrees per pixel of a Shift + mouse drag, and scale change per wheel step.
    static constexpr float kMouseTurn = 0.25f;
    static constexpr float kWheelStep = 0.1f;

    static BackgroundEditor* instance;

    Engine::Ref<Engine::SceneObject> translateIcon;
    Engine::Ref<Engine::SceneObject> rotateScaleIcon;
    Engine::Vector2 baseAxis;
    Engine::Vector2 curAxis;
    Engine::Vector3 baseMousePos;  // not used

    bool IsEnabled() const { return isEnabled_; }
    void SetEnabled(bool enabled);

    // Stores the placement in the open element set and the photo in the open project.
    void Save();
    // Applies the stored placement, or the default one (0.5 second later when not started yet).
    void Load();
    void Reset();

    // The photo shown (the Image of this object), or none.
    std::shared_ptr<Engine::Sprite> GetPhoto() const;
    void SetPhoto(std::shared_ptr<Engine::Sprite> photo);

    // The gestures, one step each, as the frame's input gives them.
    void DragBy(const Engine::Vector2& screenDelta);
    // The two touches of this frame; `secondJustBegan` when the second finger has just come down.
    void TwoTouches(const Engine::Vector2& first, const Engine::Vector2& second, bool secondJustBegan);
    void ScaleBy(float factor);
    void TurnBy(float degrees);

    // The placement as the project keeps it.
    SceneData CurrentPlacement() const;
    void ApplyPlacement(const SceneData& placement);
    bool IsStarted() const { return rect_ != nullptr; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowIcons(bool translate, bool rotateScale);
    // Screen width over the reference rectangle's width (the first child of the photo's parent).
    float ReferenceShare() const;

    Engine::RectTransform* rect_ = nullptr;
    // The photo as the open project's file holds it: written by Save or read when it was opened. It
    // is not encoded again (each JPEG encoding loses a little).
    std::weak_ptr<Engine::Sprite> storedPhoto_;
    std::string storedProject_;
    bool isEnabled_ = true;
    bool overInterface_ = false;  // the gesture began on the interface
};

// The angle of a two-finger turn from one frame's finger axis to the next, with the sign rule of
// the photo's gesture (see BackgroundEditor.cpp).
float TwoFingerAngle(const Engine::Vector2& baseAxis, const Engine::Vector2& curAxis);

}  // namespace Configurator
