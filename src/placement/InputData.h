#pragma once
// The pointer as the handles read it: where it is now, where it was at the end of the previous
// frame, the difference, and the pick ray through it. One InputData in the scene remembers the
// position after every frame's updates (LateUpdate); Ensure() makes one when there is none.
#include "platform/core/Component.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"

namespace Engine {
class Camera;
}

namespace Configurator {

class InputData : public Engine::ComponentOf<InputData> {
public:
    static Engine::Vector2 lastMousePosition;

    static Engine::Vector2 GetMousePosition();
    // Current position minus lastMousePosition; zero in the frame of a press, so that a finger
    // put down far from where the last one left does not jump the element.
    static Engine::Vector2 GetMouseDelta();
    // From the main camera (or the given one) through the pointer; a ray without direction when
    // there is no camera.
    static Engine::Ray GetRay();
    static Engine::Ray GetRay(const Engine::Camera& camera);
    // The scene's InputData, made on a new object when missing.
    static InputData* Ensure();

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
};

}  // namespace Configurator
