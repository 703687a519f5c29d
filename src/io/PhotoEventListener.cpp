#include "io/PhotoEventListener.h"

#include "io/PhotoFile.h"
#include "platform/core/Log.h"
#include "platform/render/PictureTexture.h"
#include "platform/ui/Image.h"

namespace Quorvel::IO {

std::string PhotoEventListener::AlbumChooserSucceeded(const std::string& path) {
    Engine::Log::Info("albumChooserSucceededEvent: " + path);
    const PhotoRead read = PhotoFile::Read(path, kAlbumPhotoSide);
    if (!read.Succeeded()) {
        Engine::Log::Error(read.error);
        return read.error;
    }
    if (Engine::Image* target = image.Get()) target->sprite = Engine::SpriteFromPicture(read.picture, "albumPhoto", "albumPhoto");
    return {};
}

void PhotoEventListener::AlbumChooserCancelled() { Engine::Log::Info("albumChooserCancelledEvent"); }

}  // namespace Quorvel::IO
