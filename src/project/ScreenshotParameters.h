#pragma once
// How a snapshot export renders: which camera (the main camera when none), the picture's size,
// whether the background is transparent (PNG) or not (JPEG), and an optional mask and overlay of
// the output's size.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/resources/Picture.h"

namespace Configurator {

class ScreenshotParameters : public Engine::ComponentOf<ScreenshotParameters> {
public:
    Engine::Ref<Engine::Camera> camera;
    std::int32_t width = 256;
    std::int32_t height = 256;
    bool withTransparency = false;
    std::shared_ptr<Engine::Picture> maskTexture;
    std::shared_ptr<Engine::Picture> overLayTexture;

    void SetSize(std::int32_t size) {
        width = size;
        height = size;
    }
};

}  // namespace Configurator
