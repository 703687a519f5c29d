#pragma once
// The translations of catalogue values: T_TRAD holds one row per reference ("[" + column + "]" +
// value) and one column per language code. The language read is activeLanguageID ("FR" at
// start); nothing is cached, every text is read when asked. A language code is a column name and
// must be a plain identifier; another one reads nothing (an error line).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quorvel {

class TranslationManager : public Engine::ComponentOf<TranslationManager> {
public:
    // The registered instance (set when it wakes up).
    static TranslationManager* instance;
    // The language of the interface; followed by every instance and by the catalogue's widgets.
    static Engine::Event<const std::string&> onLanguageChanged;

    std::string activeLanguageID = "FR";
    std::string dbTable = "T_TRAD";  // not read
    std::string referenceColumn = "id";

    static std::string GetLocalizedContent(const std::string& referenceContent);
    // The text of the active language, or fallbackValue when it has none.
    static std::string GetLocalizedContent(const std::string& referenceContent, const std::string& fallbackValue);
    // The language column of the registered instance ("FR" without one).
    static std::string ActiveLanguage();
    // Makes `languageID` the language of the registered instance (and of the widgets' name tables
    // when the catalogue has "T_TRAD_" + it), then raises onLanguageChanged. Before the catalogue
    // is open the widgets' language waits in pendingWidgetLanguage for the first frame after.
    static void SetLanguage(const std::string& languageID);
    static std::string pendingWidgetLanguage;

protected:
    void Awake() override;
    void Update() override;
    // By value: it is handed pendingWidgetLanguage, which it clears.
    static void ApplyWidgetLanguage(std::string languageID);
    void OnDestroy() override;
};

}  // namespace Quorvel
