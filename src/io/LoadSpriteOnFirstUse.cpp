#include "io/LoadSpriteOnFirstUse.h"

#include "io/PictureNames.h"
#include "io/SpriteResources.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void LoadSpriteOnFirstUse::Start() {
    Engine::Image* image = GetComponent<Engine::Image>();
    if (!image) {
        Engine::Log::Warning("LoadSpriteOnFirstUse on " + GetObject()->name + " has no image");
        return;
    }
    image->sprite = SpriteResources::Load(spriteRscPath);
    if (!image->sprite) {
        Engine::Log::Warning("Sprite not found: " + spriteRscPath);
        return;
    }
    image->preserveAspect = !PictureNames::IsStretched(image->sprite->name);
}

void LoadSpriteOnFirstUse::PopUsedRscPath() { onPathPop.Invoke(spriteRscPath); }
