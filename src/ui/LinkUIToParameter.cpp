#include "ui/LinkUIToParameter.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "io/AppConfiguration.h"
#include "io/BuildVersionManager.h"
#include "platform/core/Log.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/Text.h"
#include "ui/StateAdapters.h"

namespace Configurator {

namespace {

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

int CurrentUtcYear() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    return utc.tm_year + 1900;
}

// The device's language as the locale variables name it (LC_ALL, then LC_MESSAGES, then LANG).
std::string DeviceLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

}  // namespace

std::string LinkUIToParameter::Fill(const std::string& codedTemplate, const AppIdentity& identity) {
    std::string text = codedTemplate;
    const std::string version = "v" + identity.version + (identity.buildCode.empty() ? "" : " (" + identity.buildCode + ")");
    const std::pair<const char*, const std::string*> replacements[] = {
        {"<CompanyName>", &identity.companyName},
        {"<AppName>", &identity.appName},
        {"<AppDisplayName>", &identity.appDisplayName},
        {"<BundleID>", &identity.bundleId},
        {"<Version>", &version},
        {"<BundleVersionCode>", &identity.bundleVersionCode},
        {"<EngineVersion>", &identity.engineVersion},
        {"<PersistentDataPath>", &identity.persistentDataPath},
        {"<Platform>", &identity.platform},
        {"<SystemLanguage>", &identity.systemLanguage},
    };
    for (const auto& [placeholder, value] : replacements) ReplaceAll(text, placeholder, *value);
    ReplaceAll(text, "<Year>", std::to_string(identity.year));
    return text;
}

std::string LinkUIToParameter::LanguageName(const std::string& locale) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"fr", "French"},  {"en", "English"},    {"de", "German"}, {"es", "Spanish"}, {"it", "Italian"},
        {"nl", "Dutch"},   {"pt", "Portuguese"}, {"pl", "Polish"}, {"ca", "Catalan"}, {"eu", "Basque"},
    };
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& [prefix, name] : kNames)
        if (code == prefix) return name;
    return "Unknown";
}

bool LinkUIToParameter::UpdateText() {
    const auto config = AppConfiguration::Load();
    if (!config) {
        Engine::Log::Error("AppConfiguration not found");
        return false;
    }
    AppIdentity identity;
    identity.companyName = config->companyName;
    identity.appName = config->appName;
    identity.appDisplayName = config->appIconText;
    identity.bundleId = config->bundleID;
    identity.version = BuildVersionManager::ApplicationVersion();
    identity.buildCode = config->buildCode;
    identity.bundleVersionCode = bundleVersionCode;
    // The engine layer is built with the application, so it has the application's version.
    identity.engineVersion = BuildVersionManager::ApplicationVersion();
    identity.persistentDataPath = Engine::StorageRoots::PersistentDataRoot();
    identity.platform = PlatformName(CurrentPlatform());
    identity.systemLanguage = LanguageName(DeviceLocale());
    identity.year = CurrentUtcYear();
    outputText = Fill(codedTextTemplate, identity);
    if (Engine::Text* field = outputField.Get()) field->text = outputText;
    return true;
}

}  // namespace Configurator
