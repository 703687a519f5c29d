#pragma once
// Plain records of the catalogue's menus: a keyword with its image and name (names looked up in
// T_TRAD_FR), and the template settings of a menu's buttons.
#include <memory>
#include <string>

#include "platform/core/Ref.h"

namespace Engine {
class Button;
class Sprite;
}  // namespace Engine

class MenuPair {
public:
    std::string keyword;
    std::shared_ptr<Engine::Sprite> sprite;
    std::string name;

    MenuPair() = default;
    MenuPair(std::string pKeyword, std::string pName, std::shared_ptr<Engine::Sprite> pSprite);
    // Name from T_TRAD_FR.
    MenuPair(std::string pKeyword, std::shared_ptr<Engine::Sprite> pSprite);
    // Image loaded from the built-in resources at pSpriteName; name from T_TRAD_FR.
    MenuPair(std::string pKeyword, std::string pSpriteName);
    // Image loaded from pSpriteName; name given.
    MenuPair(std::string pKeyword, std::string pName, std::string pSpriteName);
};

struct MenuButtonParameters {
    std::string name;
    Engine::Ref<Engine::Button> buttonTemplate;
    int width = 0;
    int offset = 0;
};
