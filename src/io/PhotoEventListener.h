#pragma once
// Shows a photo picked from the album on an interface image, brought down to 4096 pixels on its
// larger side. A cancelled choice is only logged.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
}

namespace Quorvel::IO {

class PhotoEventListener : public Engine::ComponentOf<PhotoEventListener> {
public:
    static constexpr int kAlbumPhotoSide = 4096;
    Engine::Ref<Engine::Image> image;

    // The album's answer: the photo's path; empty on success, else the message (logged).
    std::string AlbumChooserSucceeded(const std::string& path);
    void AlbumChooserCancelled();
};

}  // namespace Quorvel::IO
