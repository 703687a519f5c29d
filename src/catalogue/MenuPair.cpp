#include "catalogue/MenuPair.h"

#include <utility>

#include "catalogue/GlobalDatabase.h"
#include "platform/render/Sprite.h"

namespace {
std::string FrenchName(const std::string& keyword) { return Database::GetItem("T_TRAD_FR", "id", keyword, "name"); }
}  // namespace

MenuPair::MenuPair(std::string pKeyword, std::string pName, std::shared_ptr<Engine::Sprite> pSprite)
    : keyword(std::move(pKeyword)), sprite(std::move(pSprite)), name(std::move(pName)) {}

MenuPair::MenuPair(std::string pKeyword, std::shared_ptr<Engine::Sprite> pSprite)
    : keyword(std::move(pKeyword)), sprite(std::move(pSprite)) {
    name = FrenchName(keyword);
}

MenuPair::MenuPair(std::string pKeyword, std::string pSpriteName) : keyword(std::move(pKeyword)) {
    sprite = Database::GetSprite(pSpriteName);
    name = FrenchName(keyword);
}

MenuPair::MenuPair(std::string pKeyword, std::string pName, std::string pSpriteName)
    : keyword(std::move(pKeyword)), name(std::move(pName)) {
    sprite = Database::GetSprite(pSpriteName);
}
