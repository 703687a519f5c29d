#pragma once
// One entry of a catalogue-driven menu: display name, catalogue keyword, image and action.
// Names looked up here come from the catalogue of the `Database` connection, table
// "T_TRAD_" + MenuLanguage::activeLanguage, column "name" of the row whose "id" is the keyword.
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

class MenuElement {
public:
    std::string name;
    std::string keyword;
    std::shared_ptr<Engine::Sprite> sprite;
    // The resource path the image was loaded from; "" when there is no image.
    std::string spritePath;
    std::string action;

    MenuElement() = default;
    // Order: name first, then keyword (with an image already loaded).
    MenuElement(std::string pName, std::string pKeyword, std::shared_ptr<Engine::Sprite> pSprite, std::string pAction);
    // Name looked up from the keyword.
    MenuElement(std::string pKeyword, std::shared_ptr<Engine::Sprite> pSprite, std::string pAction);
    // Image loaded from the built-in resources at pSpriteName (named after it); name looked up.
    MenuElement(std::string pKeyword, std::string pSpriteName, std::string pAction);
    // Image loaded from pSpriteName, with the warning "Sprite not found : " + pSpriteName when
    // there is none; name given.
    // Order: keyword first, then name (with an image path), the reverse of the constructor above.
    MenuElement(std::string pKeyword, std::string pName, std::string pSpriteName, std::string pAction);

private:
    void LoadSprite(const std::string& path, bool warnWhenMissing);
};
