#pragma once
// The layers a camera draws while a screenshot is taken (the interface's layers left out, say),
// and back afterwards.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace Configurator {

class ScreenshotCamera : public Engine::ComponentOf<ScreenshotCamera> {
public:
    Engine::Ref<Engine::Camera> cam;  // this object's camera when not set
    std::uint32_t defaultLayerMask = 0xFFFFFFFFu;
    std::uint32_t screenshotLayerMask = 0xFFFFFFFFu;

    Engine::Camera* FindCamera() const;
    void ApplyScreenshotCameraParameters();
    void RestoreDefaultCameraParameters();
};

}  // namespace Configurator
