#include "io/UIPhotoSlide.h"

#include "io/DefineAppManager.h"
#include "io/PathText.h"
#include "io/SpriteResources.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void UIPhotoSlide::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(imageMain);
    map.Remap(imageSec);
}

void UIPhotoSlide::Start() {
    if (!loadSpritesFromRscFolder) return;
    const std::string id = DefineAppManager::GetID();
    const std::string folder = Quorvel::IO::PathText::ReplaceAll(rscFolderPath, appIdPlaceholder, id.empty() ? "" : id + "/");
    sprites = SpriteResources::LoadFolder(folder);
    if (sprites.empty()) {
        enableSlideShow = false;
        return;
    }
    currentID = 0;
    if (Engine::Image* main = imageMain.Get()) main->sprite = sprites.front();
    if (Engine::Image* secondary = imageSec.Get()) secondary->sprite = sprites.front();
}

void UIPhotoSlide::OnEnable() {
    // A change cut short by deactivation must not block the next one.
    if (!IsRoutineRunning(change_)) isTransitioning = false;
    if (!enableSlideShow) return;
    isTransitioning = false;
    ScheduleCall(nextCallKey, changeInterval, [this] { Next(); });
}

void UIPhotoSlide::OnDisable() {
    if (!enableSlideShow) return;
    CancelCall(nextCallKey);
    Engine::Image* main = imageMain.Get();
    Engine::Image* secondary = imageSec.Get();
    if (main && secondary) secondary->sprite = main->sprite;
}

std::shared_ptr<Engine::Sprite> UIPhotoSlide::GetSprite(bool next) {
    const int count = static_cast<int>(sprites.size());
    if (count == 0) return nullptr;
    currentID = next ? currentID + 1 : currentID - 1;
    if (currentID >= count) currentID = 0;
    if (currentID < 0) currentID = count - 1;
    return sprites[static_cast<size_t>(currentID)];
}

void UIPhotoSlide::Next() { Change(true); }

void UIPhotoSlide::Previous() { Change(false); }

void UIPhotoSlide::Change(bool next) {
    if (isTransitioning) return;
    if (enableSlideShow) CancelCall(nextCallKey);
    change_ = StartRoutine(ChangeRoutine(next));
}

Engine::Routine UIPhotoSlide::ChangeRoutine(bool next) {
    isTransitioning = true;
    Engine::Image* main = imageMain.Get();
    Engine::Image* secondary = imageSec.Get();
    if (secondary) {
        secondary->sprite = main ? main->sprite : nullptr;
        secondary->color = Engine::Color::White();
    }
    auto sprite = GetSprite(next);
    if (main) main->sprite = std::move(sprite);
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        co_await Engine::NextFrame{};
        alpha = transitionTime > 0.0f ? alpha - Engine::Time::deltaTime() / transitionTime : 0.0f;
        if (Engine::Image* fading = imageSec.Get()) fading->color.a = alpha > 0.0f ? alpha : 0.0f;
    }
    if (enableSlideShow) ScheduleCall(nextCallKey, changeInterval, [this] { Next(); });
    isTransitioning = false;
}
