#include "io/LoadSpriteOnUse.h"

#include "io/PathText.h"
#include "io/PictureNames.h"
#include "io/SpriteResources.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/render/Sprite.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/Image.h"

std::string LoadSpriteOnUse::projectPrefix;

namespace {
const bool registered = Engine::StaticState::Register([] { LoadSpriteOnUse::projectPrefix.clear(); });
}

void LoadSpriteOnUse::OnEnable() { LoadSprite(); }

void LoadSpriteOnUse::OnDisable() { UnloadSprite(); }

void LoadSpriteOnUse::LoadSprite() {
    Engine::Log::Info("LoadSprite");
    Engine::Image* image = GetComponent<Engine::Image>();
    if (!image) {
        Engine::Log::Warning("LoadSpriteOnUse on " + GetObject()->name + " has no image");
        return;
    }
    const std::string path = AddProjectPrefix(contentPath);
    if (path.empty()) {
        image->sprite = nullptr;
        return;
    }
    if (image->sprite && image->sprite->name == path) return;
    image->sprite = nullptr;
    SpriteResources::UnloadUnused();
    auto sprite = SpriteResources::Load(path);
    if (!sprite) {
        Engine::Log::Warning("Sprite not found: " + path);
        return;
    }
    const Engine::SceneObject* object = GetObject();
    const std::string owner = object->GetParent() ? object->GetParent()->name + "/" + object->name : object->name;
    Engine::Log::Info(owner + " - loaded sprite " + path + " with rect: " + sprite->rect.ToString());
    image->preserveAspect = !PictureNames::IsStretched(sprite->name);
    image->sprite = std::move(sprite);
    if (setNativeSize) image->SetNativeSize();
}

void LoadSpriteOnUse::UnloadSprite() {
    Engine::Log::Info("UnloadSprite");
    if (Engine::Image* image = GetComponent<Engine::Image>()) image->sprite = nullptr;
    SpriteResources::UnloadUnused();
}

std::string LoadSpriteOnUse::AddProjectPrefix(const std::string& path) const {
    if (!useProjectPrefix) return path;
    const auto parts = Quorvel::IO::PathText::Split(Engine::StorageRoots::AppId(), ".");
    if (parts.size() < 4) return path;
    return parts.back() + "/" + path;
}

void LoadSpriteOnUse::SetContentPath(const std::string& path) {
    contentPath = path;
    if (!GetObject()->activeInHierarchy()) return;
    const Engine::Image* image = GetComponent<Engine::Image>();
    if (image && image->sprite) UnloadSprite();
    LoadSprite();
}
