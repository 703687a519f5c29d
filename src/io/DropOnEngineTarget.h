#pragma once
// A drop target: it grows a little while a file is dragged over it, and a dropped image becomes the
// picture of its interface image (or, without one, the main texture of its renderer). Texts and
// bytes are only acknowledged in the log.
#include "io/ExternalDrag.h"
#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Image;
}

namespace Quorvel::IO {

class DropOnEngineTarget : public Engine::ComponentOf<DropOnEngineTarget>, public ExternalDragReceiver {
public:
    static constexpr const char* kPicturePrefix = "userPhoto_";

    bool growOnExternalDragOver = true;
    Engine::Ref<Engine::Image> imageTarget;
    // Dropped images larger than this on their larger side are brought down to it (0: as they come).
    int maxImageSide = 4096;
    Quorvel::StandardEvents::BasicEvent onNewFileLoaded;
    Engine::Vector3 dftScale{1.0f, 1.0f, 1.0f};

    void OnExternalDragOver(const Engine::Vector3& screenPoint) override;
    void OnExternalDragCancel(const std::optional<Engine::Vector3>& screenPoint) override;
    void OnExternalDragEnd(const DroppedContent& content) override;

protected:
    void Start() override;
};

}  // namespace Quorvel::IO
