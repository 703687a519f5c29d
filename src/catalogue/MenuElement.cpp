#include "catalogue/MenuElement.h"

#include <utility>

#include "catalogue/GlobalDatabase.h"
#include "catalogue/MenuLanguage.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace {
std::string NameOf(const std::string& keyword) {
    return Database::GetItem(MenuLanguage::TranslationTable(), "id", keyword, "name");
}
}  // namespace

MenuElement::MenuElement(std::string pName, std::string pKeyword, std::shared_ptr<Engine::Sprite> pSprite, std::string pAction)
    : name(std::move(pName)), keyword(std::move(pKeyword)), sprite(std::move(pSprite)), action(std::move(pAction)) {}

MenuElement::MenuElement(std::string pKeyword, std::shared_ptr<Engine::Sprite> pSprite, std::string pAction)
    : keyword(std::move(pKeyword)), sprite(std::move(pSprite)), action(std::move(pAction)) {
    name = NameOf(keyword);
}

MenuElement::MenuElement(std::string pKeyword, std::string pSpriteName, std::string pAction)
    : keyword(std::move(pKeyword)), action(std::move(pAction)) {
    LoadSprite(pSpriteName, false);
    name = NameOf(keyword);
}

MenuElement::MenuElement(std::string pKeyword, std::string pName, std::string pSpriteName, std::string pAction)
    : name(std::move(pName)), keyword(std::move(pKeyword)), action(std::move(pAction)) {
    LoadSprite(pSpriteName, true);
}

void MenuElement::LoadSprite(const std::string& path, bool warnWhenMissing) {
    sprite = Database::GetSprite(path);
    if (sprite) {
        spritePath = path;
    } else if (warnWhenMissing) {
        Engine::Log::Warning("Sprite not found : " + path);
    }
}
