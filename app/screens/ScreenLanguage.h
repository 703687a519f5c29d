#pragma once
// The screens' own captions in the interface language: built in French, shown in English while the
// menu's language switch says "EN". Texts that are not the screens' own (product and project names,
// the catalogue's words) are not in the table and stay as they are.
#include <string>

#include "platform/core/Component.h"

namespace App {

// The caption `text` in `language` ("FR" or "EN"); `text` itself when the table does not hold it.
std::string ScreenCaption(const std::string& text, const std::string& language);

// On the interface root: keeps every caption below it in the active language, dialogs shown
// later included.
class ScreenLanguage : public Engine::ComponentOf<ScreenLanguage> {
protected:
    void LateUpdate() override;

private:
    std::string shown_ = "FR";
};

}  // namespace App
