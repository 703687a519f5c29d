// Translations of catalogue values and the interface styles read from the catalogue.
#include <gtest/gtest.h>

#include <string>

#include "TestCatalogue.h"
#include "catalogue/ColorLink.h"
#include "catalogue/Database.h"
#include "catalogue/GetDatabaseItem.h"
#include "catalogue/LinkedText.h"
#include "catalogue/LinkedUIManager.h"
#include "catalogue/MenuLanguage.h"
#include "catalogue/TranslationManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/database/SqliteConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestSupport.h"

using Engine::Color;
using Engine::Log::Level;
using MainDatabase = Quorvel::Database::Database;

namespace {

const char* const kRows = R"(
INSERT INTO T_TRAD (id, FR, EN, Dispo) VALUES
  ('[coloris]RAL9016', 'Blanc', 'White', '2'), ('[coloris]RAL7016', 'Gris anthracite', NULL, '1'),
  ('[formes]l''arc', 'Arc', 'Arch', NULL);
INSERT INTO T_UICOLORS (id, imgColor, txtColor) VALUES
  ('btn', '(255, 0, 0, 255)', '255, 255, 255, 255'),
  ('carried', NULL, '(0, 0, 255, 255)'),
  ('bad', '(12, x, 3, 255)', '(0, 255, 0)'),
  ('after', '0, 255, 0, 255', '(0, 0, 0, 255)');
INSERT INTO T_UITEXTS (id, size) VALUES ('first', NULL), ('title', 18), ('note', NULL), ('big', 40);
)";

class TranslationStylingTest : public testing::Test {
protected:
    void SetUp() override {
        CatalogueTests::WriteCatalogue(dir / "cat.db", kRows);
        MainDatabase::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
        MainDatabase::initialized = true;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0f / 60.0f);
    }

    Engine::Runtime runtime;
    TestSupport::TempDir dir;
    Engine::Log::Capture capture;
};

TEST_F(TranslationStylingTest, TranslationsFollowTheActiveLanguageWithAFallback) {
    Engine::CreateObject("Translations")->AddComponent<Quorvel::TranslationManager>();
    struct Case {
        std::string language, reference, fallback, expected;
    };
    const Case cases[] = {
        {"FR", "[coloris]RAL9016", "", "Blanc"},
        {"FR", "[formes]l'arc", "", "Arc"},
        {"FR", "[coloris]none", "none", "none"},
        {"EN", "[coloris]RAL9016", "", "White"},
        {"EN", "[coloris]RAL7016", "RAL7016", "RAL7016"},
        // A language that is no column name reads nothing.
        {"EN) OR (1=1", "[coloris]RAL9016", "fallback", "fallback"},
    };
    for (const Case& c : cases) {
        Quorvel::TranslationManager::SetLanguage(c.language);
        EXPECT_EQ(Quorvel::TranslationManager::GetLocalizedContent(c.reference, c.fallback), c.expected) << c.language << " " << c.reference;
    }
}

// At start the language is set before the catalogue is open: the widgets' name table is chosen
// once it opens, and only a table really missing is reported.
TEST_F(TranslationStylingTest, LanguageSetBeforeTheCatalogueOpensReachesTheWidgets) {
    const struct {
        const char* language;
        const char* widgetLanguage;
        int missingLines;
    } cases[] = {{"FR", "FR", 0}, {"EN", "EN", 0}, {"DE", "FR", 1}};
    auto catalogue = std::move(MainDatabase::db[0]);
    Engine::CreateObject("Translations")->AddComponent<Quorvel::TranslationManager>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        MenuLanguage::activeLanguage = "FR";
        capture.Clear();
        MainDatabase::db[0].reset();
        Quorvel::TranslationManager::SetLanguage(c.language);
        Step(2);
        EXPECT_EQ(capture.CountContaining(Level::Info, "The catalogue has no T_TRAD_"), 0);
        EXPECT_EQ(Quorvel::TranslationManager::ActiveLanguage(), c.language);
        MainDatabase::db[0] = catalogue;
        Step(1);
        EXPECT_EQ(MenuLanguage::activeLanguage, c.widgetLanguage);
        EXPECT_EQ(capture.CountContaining(Level::Info, "The catalogue has no T_TRAD_"), c.missingLines);
        Step(2);  // chosen once
        EXPECT_EQ(capture.CountContaining(Level::Info, "The catalogue has no T_TRAD_"), c.missingLines);
    }
}

TEST_F(TranslationStylingTest, GetDatabaseItemReadsByFormatOrSendsTheItem) {
    auto* item = Engine::CreateObject("Item")->AddComponent<GetDatabaseItem>();
    item->SetRefContentFormat("[coloris]{0}");
    std::vector<std::string> sent;
    item->onNewItem.AddPersistentListener([&sent](const std::string& value) { sent.push_back(value); });
    item->GetItem("RAL7016");
    item->GetItem("RAL9999");
    EXPECT_EQ(sent, (std::vector<std::string>{"1", "RAL9999"}));
}

TEST_F(TranslationStylingTest, StylesAreReadOnceTheCatalogueIsOpen) {
    auto* manager = Engine::CreateObject("Styles")->AddComponent<LinkedUIManager>();
    Step(4);
    ASSERT_TRUE(LinkedUIManager::isInitialized);
    const auto btn = LinkedUIManager::ColorPropertiesRequest("btn");
    EXPECT_EQ(btn.GetByID("imgColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(btn.GetByID("txtColor"), Color::White());
    EXPECT_LT(manager->textColorParameters.FindIndexFor("btn"), 0) << "white is not stored";
    // A row without an image colour keeps the one of the row before.
    EXPECT_EQ(LinkedUIManager::ColorPropertiesRequest("carried").GetByID("imgColor"), Color(1, 0, 0, 1));
    // A malformed colour is named in a warning; it keeps the colour carried over and the styles
    // after it are read.
    EXPECT_EQ(capture.CountContaining(Level::Warning, "Interface style bad: imgColor '(12, x, 3, 255)'"), 1);
    EXPECT_EQ(capture.CountContaining(Level::Warning, "Interface style bad: txtColor '(0, 255, 0)'"), 1);
    EXPECT_EQ(LinkedUIManager::ColorPropertiesRequest("bad").GetByID("imgColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(LinkedUIManager::ColorPropertiesRequest("after").GetByID("imgColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(LinkedUIManager::ColorPropertiesRequest("unknown").GetByID("imgColor"), Color::White());

    EXPECT_EQ(LinkedUIManager::TextPropertiesRequest("first"), 27);
    EXPECT_EQ(LinkedUIManager::TextPropertiesRequest("note"), 18);
    EXPECT_EQ(LinkedUIManager::TextPropertiesRequest("big"), 40);
    EXPECT_EQ(LinkedUIManager::TextPropertiesRequest("unknown"), 0);
}

TEST_F(TranslationStylingTest, LinkedElementsTakeTheirStyles) {
    Engine::SceneObject* root = Engine::CreateObject("Styles");
    root->AddComponent<LinkedUIManager>();
    // Present before the styles arrive, and inactive: the manager's start still reaches it.
    Engine::SceneObject* early = Engine::CreateObject("Early", root);
    auto* earlyImage = early->AddComponent<Engine::Image>();
    early->AddComponent<ColorLink>()->uiColors = {{"btn", ColorLink::UIType::Image, ColorLink::ColorField::color, Color::White()}};
    early->SetActive(false);
    Step(4);
    EXPECT_EQ(earlyImage->color, Color(1, 0, 0, 1));

    // Enabled later: takes the styles at once.
    Engine::SceneObject* late = Engine::CreateObject("Late", root);
    late->SetActive(false);
    auto* button = late->AddComponent<Engine::Button>();
    button->colors.colorMultiplier = 0.0f;
    auto* text = late->AddComponent<Engine::Text>();
    text->fontSize = 12.0f;
    late->AddComponent<ColorLink>()->uiColors = {{"after", ColorLink::UIType::Button, ColorLink::ColorField::PressedColor, Color()},
                                                 {"carried", ColorLink::UIType::Text, ColorLink::ColorField::color, Color()}};
    auto* linked = late->AddComponent<LinkedText>();
    linked->useTextLink = true;
    linked->textLinkID = "big";
    late->SetActive(true);
    EXPECT_EQ(button->colors.pressedColor, Color(0, 1, 0, 1));
    EXPECT_EQ(button->colors.normalColor, Color::White());
    EXPECT_EQ(button->colors.colorMultiplier, 1.0f);
    EXPECT_EQ(text->color, Color(0, 0, 1, 1));
    EXPECT_EQ(text->fontSize, 40.0f);
}

}  // namespace
