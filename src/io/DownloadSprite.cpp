// Download::SpriteTo lives apart from the fetching code: it is the one place that touches the
// interface image.
#include "io/Download.h"
#include "io/PictureNames.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void Download::SpriteTo(const std::string& path, Engine::Image* image) {
    Engine::Log::Info("Download Sprite From: " + path);
    FetchSprite(path, [target = Engine::Ref<Engine::Image>(image)](const std::shared_ptr<Engine::Sprite>& sprite) {
        Engine::Image* shown = target.Get();
        if (!shown) return;
        shown->sprite = sprite;
        shown->preserveAspect = !PictureNames::IsStretched(sprite->name);
    });
}
