#include "catalogue/TranslationManager.h"

#include <exception>

#include "catalogue/Database.h"
#include "catalogue/MenuLanguage.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/database/SqliteConnection.h"

namespace Quorvel {

TranslationManager* TranslationManager::instance = nullptr;
Engine::Event<const std::string&> TranslationManager::onLanguageChanged;

namespace {
const bool registered = Engine::StaticState::Register([] {
    TranslationManager::instance = nullptr;
    TranslationManager::onLanguageChanged = Engine::Event<const std::string&>();
});

// True when the main catalogue has the table `name`.
bool HasTable(const std::string& name) {
    Engine::SqliteConnection* db = Quorvel::Database::Database::Connection();
    if (!db || !db->IsOpen()) return false;
    try {
        Engine::SqliteStatement statement = db->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
        statement.Bind(1, name);
        return statement.Step();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

void TranslationManager::Awake() {
    (void)registered;
    instance = this;
}

void TranslationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string TranslationManager::ActiveLanguage() { return instance ? instance->activeLanguageID : std::string("FR"); }

std::string TranslationManager::GetLocalizedContent(const std::string& referenceContent) {
    return GetLocalizedContent(referenceContent, "");
}

std::string TranslationManager::GetLocalizedContent(const std::string& referenceContent, const std::string& fallbackValue) {
    Engine::Log::Info("Retrieving Translation for " + referenceContent);
    const std::string column = instance ? instance->referenceColumn : std::string("id");
    std::string text;
    try {
        text = Quorvel::Database::Database::GetItem("T_TRAD", column, referenceContent, ActiveLanguage());
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Translation of ") + referenceContent + " cannot be read: " + error.what());
    }
    return text.empty() ? fallbackValue : text;
}

void TranslationManager::SetLanguage(const std::string& languageID) {
    if (languageID.empty()) return;
    if (instance) instance->activeLanguageID = languageID;
    // The catalogue's widgets name their entries from "T_TRAD_" + language; a catalogue without
    // that table keeps the names it has.
    if (HasTable("T_TRAD_" + languageID))
        MenuLanguage::activeLanguage = languageID;
    else
        Engine::Log::Info("The catalogue has no T_TRAD_" + languageID + ": widget names stay in " + MenuLanguage::activeLanguage);
    Engine::Log::Info("Interface language: " + languageID);
    onLanguageChanged.Invoke(languageID);
}

}  // namespace Quorvel
