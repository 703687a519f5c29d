// The identity line: placeholders replaced in their order (a value may itself hold a later
// placeholder), the version with and without a build code, locale names, and the text shown from
// the shipped configuration or the error line without one.
#include "ui/LinkUIToParameter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/resources/StorageRoots.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"

namespace {

using Configurator::AppIdentity;
using Configurator::LinkUIToParameter;

// Each field has a different value, so a placeholder filled from the wrong field shows up in the
// expected text. Tests copy this identity and change one field.
AppIdentity Identity() {
    AppIdentity identity;
    identity.companyName = "Atelier";
    identity.appName = "Configurateur";
    identity.appDisplayName = "Ext 3D";
    identity.bundleId = "fr.demo.ext";
    identity.version = "2.1";
    identity.buildCode = "42";
    identity.bundleVersionCode = "7";
    identity.engineVersion = "0.9";
    identity.persistentDataPath = "/data";
    identity.platform = "Standalone";
    identity.systemLanguage = "French";
    identity.year = 2027;
    return identity;
}

TEST(LinkUIToParameter, PlaceholdersAreReplacedInTheirOrder) {
    // Without a build code the version loses its brackets too: "v2.1" rather than "v2.1 ()".
    AppIdentity noBuild = Identity();
    noBuild.buildCode.clear();
    // This identity and the next form a pair that fixes the order of replacement: one hides a
    // later placeholder inside an earlier value, the other an earlier placeholder inside a later
    // value.
    AppIdentity companyNamingTheApp = Identity();
    companyNamingTheApp.companyName = "<AppName> & co";
    AppIdentity appNamingTheCompany = Identity();
    appNamingTheCompany.appName = "<CompanyName>";
    struct Case {
        std::string codedTemplate;
        AppIdentity identity;
        std::string expected;
    };
    // The leading "v" comes from the code, not from the identity. Each occurrence of a placeholder
    // is replaced, so two years in a row give 20272027, and an unknown placeholder stays in the
    // text as written.
    const Case cases[] = {
        {"<Version>", Identity(), "v2.1 (42)"},
        {"<Version>", noBuild, "v2.1"},
        {"<AppName> <Version> - <CompanyName> <Year>", Identity(), "Configurateur v2.1 (42) - Atelier 2027"},
        {"<AppDisplayName>|<BundleID>|<BundleVersionCode>|<EngineVersion>", Identity(), "Ext 3D|fr.demo.ext|7|0.9"},
        {"<PersistentDataPath> <Platform> <SystemLanguage>", Identity(), "/data Standalone French"},
        {"<Year><Year>", Identity(), "20272027"},
        {"no placeholder, <Unknown> kept", Identity(), "no placeholder, <Unknown> kept"},
        // The company comes first, so an application name inside it is replaced too...
        {"<CompanyName>", companyNamingTheApp, "Configurateur & co"},
        // ...but a company placeholder inside the application name comes too late.
        {"<AppName>", appNamingTheCompany, "<CompanyName>"},
        {"", Identity(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkUIToParameter::Fill(c.codedTemplate, c.identity), c.expected) << c.codedTemplate;
}

TEST(LinkUIToParameter, LanguageNamesComeFromTheLocale) {
    // The part before the underscore or dot decides, in either letter case. It must match as a
    // whole: "fra" is not cut down to "fr". Locales that name no language, such as "C.UTF-8" and
    // "POSIX", give "Unknown", as does an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"fr_FR.UTF-8", "French"}, {"en_GB", "English"}, {"DE", "German"}, {"C.UTF-8", "Unknown"},
        {"", "Unknown"},           {"POSIX", "Unknown"}, {"fra", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(LinkUIToParameter::LanguageName(locale), name) << locale;
}

// Fixture for the component in a running scene, with both storage roots inside a temporary folder.
// The folder is declared before the runtime, so it is destroyed after it and outlives the scene.
class LinkUIToParameterScene : public testing::Test {
protected:
    void SetUp() override {
        Engine::StaticState::ResetAll();
        // The roots are set after the reset so that clearing the static state cannot undo them.
        Engine::StorageRoots::SetShippedAssetsRoot((temp / "assets").string());
        Engine::StorageRoots::SetPersistentDataRoot((temp / "data").string());
    }
    void TearDown() override { Engine::StaticState::ResetAll(); }

    // Builds the line and its text field on one object. The component is configured after being
    // added but before a frame has passed, so the caller must step the runtime to see the text
    // filled.
    LinkUIToParameter* AddLine(const std::string& codedTemplate) {
        Engine::SceneObject* object = Engine::CreateObject("Version");
        field = object->AddComponent<Engine::Text>();
        // A known starting text lets a test tell a field left alone from one that was cleared or
        // rewritten.
        field->text = "before";
        auto* line = object->AddComponent<LinkUIToParameter>();
        line->outputField = field;
        line->codedTextTemplate = codedTemplate;
        return line;
    }

    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    Engine::Text* field = nullptr;
};

TEST_F(LinkUIToParameterScene, ShowsTheFilledTemplateAtStart) {
    // The configuration must exist before the first step, since that is when the line is filled.
    // It lies under the shipped assets root set by the fixture.
    TestSupport::WriteTextFile(temp / "assets/Resources/AppCfg.json",
                               R"({"appName": "Configurateur", "companyName": "Atelier", "bundleID": "fr.demo", "buildCode": ""})");
    LinkUIToParameter* line = AddLine("<AppName> · <CompanyName> · <BundleID> · <PersistentDataPath>");
    runtime.Step(0.1f);
    // The path is read back from the storage roots, so the comparison uses the form held there
    // rather than the one passed in. The dots between the placeholders are ordinary text and must
    // survive.
    const std::string expected = "Configurateur · Atelier · fr.demo · " + Engine::StorageRoots::PersistentDataRoot();
    EXPECT_EQ(line->outputText, expected);
    EXPECT_EQ(field->text, expected);
}

TEST_F(LinkUIToParameterScene, WithoutConfigurationTheTextStaysAndTheErrorIsLogged) {
    // Capturing starts before the step, because the error is logged during that frame.
    Engine::Log::Capture log;
    LinkUIToParameter* line = AddLine("<AppName>");
    runtime.Step(0.1f);
    EXPECT_TRUE(log.Has(Engine::Log::Level::Error, "AppConfiguration not found"));
    EXPECT_EQ(field->text, "before");
    // The failure leaves both sides alone: the output stays empty and the field keeps "before"
    // rather than showing a half-filled template.
    EXPECT_TRUE(line->outputText.empty());
}

}  // namespace
