#pragma once
// Fills a text from the application's identity. At start the configuration "AppCfg" is read and
// the placeholders of `codedTextTemplate` are replaced, in this order: <CompanyName>, <AppName>,
// <AppDisplayName>, <BundleID>, <Version> ("v1.2 (42)", the build code in brackets when there is
// one), <BundleVersionCode>, <EngineVersion>, <PersistentDataPath>, <Platform>, <SystemLanguage>,
// <Year> (UTC). The result goes to `outputText` and is shown in `outputField`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}

namespace Configurator {

// What the placeholders stand for.
struct AppIdentity {
    std::string companyName, appName, appDisplayName, bundleId, version, buildCode, bundleVersionCode, engineVersion,
        persistentDataPath, platform, systemLanguage;
    int year = 0;
};

class LinkUIToParameter : public Engine::ComponentOf<LinkUIToParameter> {
public:
    Engine::Ref<Engine::Text> outputField;
    std::string codedTextTemplate;
    std::string outputText;
    std::string bundleVersionCode;

    // The template with every placeholder replaced.
    static std::string Fill(const std::string& codedTemplate, const AppIdentity& identity);
    // The language's English name ("French", "English", ...) from a locale name such as
    // "fr_FR.UTF-8"; "Unknown" when it names none.
    static std::string LanguageName(const std::string& locale);
    // Reads the configuration and fills the text; false (with the error line) without one.
    bool UpdateText();

protected:
    void Start() override { UpdateText(); }
};

}  // namespace Configurator
