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
std::string TranslationManager::pendingWidgetLanguage;

namespace {
const bool registered = Engine::StaticState::Register([] {
    TranslationManager::instance = nullptr;
    TranslationManager::onLanguageChanged = Engine::Event<const std::string&>();
    TranslationManager::pendingWidgetLanguage.clear();
});

bool CatalogueOpen() {
    Engine::SqliteConnection* db = Quorvel::Database::Database::Connection();
    return db && db->IsOpen();
}

// True when the main catalogue has the table `name`.
bool HasTable(const std::string& name) {
    if (!CatalogueOpen()) return false;
    Engine::SqliteConnection* db = Quorvel::Database::Database::Connection();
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

void TranslationManager::ApplyWidgetLanguage(std::string languageID) {
    pendingWidgetLanguage.clear();
    // The catalogue's widgets name their entries from "T_TRAD_" + language; a catalogue without
    // that table keeps the names it has.
    if (HasTable("T_TRAD_" + languageID))
        MenuLanguage::activeLanguage = languageID;
    else
        Engine::Log::Info("The catalogue has no T_TRAD_" + languageID + ": widget names stay in " + MenuLanguage::activeLanguage);
}

void TranslationManager::Update() {
    if (!pendingWidgetLanguage.empty() && CatalogueOpen()) ApplyWidgetLanguage(pendingWidgetLanguage);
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
    // The language is usually set at start, before the catalogue is open: the widgets' table is
    // chosen once it is (Update), not judged missing now.
    if (CatalogueOpen())
        ApplyWidgetLanguage(languageID);
    else
        pendingWidgetLanguage = languageID;
    Engine::Log::Info("Interface language: " + languageID);
    onLanguageChanged.Invoke(languageID);
}

}  // namespace Quorvel
