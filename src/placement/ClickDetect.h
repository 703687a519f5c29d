#pragma once
// A simpler pointer component for the current handle: a press on the y or x ring chooses the
// turn; while the pointer is held with a tool, the movement turns (rotation), scales (scale, by
// 1/75 per pixel, never below the handle's minimalScaleFactor) or moves the current handle (5
// units per inch of pointer travel).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Engine {
class Camera;
}

namespace Configurator {

class ClickDetect : public Engine::ComponentOf<ClickDetect> {
public:
    enum class SubHandles : std::int32_t { None = 0, X = 1, Y = 2, Other = 3 };

    Engine::Ref<Engine::Camera> cam;  // the main camera when none
    std::uint32_t mask = 0xFFFFFFFFu;
    Engine::Ref<Engine::SceneObject> tf;
    SubHandles activeSubHandle = SubHandles::None;
    Engine::Vector2 lastMousePosition;
    Engine::Vector2 deltaPos;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace Configurator
