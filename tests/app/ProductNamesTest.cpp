// The names and descriptions of catalogue products in the interface language: English where the
// catalogue has it, French for whatever it lacks, the keyword when it knows no name at all.
#include "screens/ProductNames.h"

#include <gtest/gtest.h>

#include "TestCatalogue.h"
#include "catalogue/GlobalDatabase.h"
#include "catalogue/MenuLanguage.h"
#include "platform/database/SqliteConnection.h"
#include "support/TestSupport.h"

namespace {

// Three degrees of translation: PortailLisse is complete in both languages, PortillonLisse has a
// NULL English description, and Muret is in the index but has no row in either translation table.
const char* const kRows = R"(
INSERT INTO T_INDEX (id, type, gamme, variente) VALUES ('PortailLisse', 'Portail', 'Contemporain', 'Lisse'),
  ('PortillonLisse', 'Portillon', 'Contemporain', 'Lisse'), ('Muret', 'Maconnerie', 'Murets', 'Enduit');
INSERT INTO T_TRAD_FR (id, name, description) VALUES ('PortailLisse', 'Portail battant Lisse', 'Deux vantaux pleins.'),
  ('PortillonLisse', 'Portillon Lisse', 'Assorti au portail.');
INSERT INTO T_TRAD_EN (id, name, description) VALUES ('PortailLisse', 'Plain swing gate', 'Two solid leaves.'),
  ('PortillonLisse', 'Plain pedestrian gate', NULL);
)";

// Each test gets its own catalogue file, opened into the global connection slot 0 that the name
// functions read. Connection and language are global state, so both are set up and put back around
// the test.
class ProductNamesTest : public testing::Test {
protected:
    void SetUp() override {
        CatalogueTests::WriteCatalogue(dir / "cat.db", kRows);
        ::Database::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
    }
    // Runs before the members are destroyed, so the fixture lets go of the connection while the
    // directory holding the file still exists.
    void TearDown() override {
        ::Database::db[0].reset();
        MenuLanguage::activeLanguage = "FR";
    }
    TestSupport::TempDir dir;
};

// The fallback works field by field, not product by product: PortillonLisse in English gives its
// English name beside its French description. A missing name ends at the keyword, a missing
// description at an empty string, and an empty keyword gives empty for both.
TEST_F(ProductNamesTest, NamesAndDescriptionsFollowTheLanguageWithFrenchForWhatIsMissing) {
    struct Case {
        const char *language, *keyword, *name, *description;
    } const cases[] = {
        {"FR", "PortailLisse", "Portail battant Lisse", "Deux vantaux pleins."},
        {"EN", "PortailLisse", "Plain swing gate", "Two solid leaves."},
        {"EN", "PortillonLisse", "Plain pedestrian gate", "Assorti au portail."},  // no English description
        {"EN", "Muret", "Muret", ""},                                                // no name in either
        {"FR", "Muret", "Muret", ""},
        {"EN", "", "", ""},
    };
    for (const Case& c : cases) {
        MenuLanguage::activeLanguage = c.language;
        EXPECT_EQ(App::ProductName(c.keyword), c.name) << c.language << " " << c.keyword;
        EXPECT_EQ(App::ProductDescription(c.keyword), c.description) << c.language << " " << c.keyword;
    }
}

// With slot 0 empty the lookups must still return: the name falls back to the keyword and the
// description to an empty string, as for a product without translations.
TEST_F(ProductNamesTest, WithoutACatalogueTheKeywordStandsIn) {
    ::Database::db[0].reset();
    MenuLanguage::activeLanguage = "EN";
    EXPECT_EQ(App::ProductName("PortailLisse"), "PortailLisse");
    EXPECT_EQ(App::ProductDescription("PortailLisse"), "");
}

}  // namespace
