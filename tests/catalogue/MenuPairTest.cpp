// The menu records: names looked up in T_TRAD_FR, pictures loaded from the built-in resources.
#include <gtest/gtest.h>

#include "TestCatalogue.h"
#include "catalogue/GlobalDatabase.h"
#include "catalogue/MenuPair.h"
#include "platform/database/SqliteConnection.h"
#include "platform/render/Sprite.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"
#include "support/TestSupport.h"

namespace {

class MenuPairTest : public testing::Test {
protected:
    void SetUp() override {
        CatalogueTests::WriteCatalogue(dir / "cat.db", "INSERT INTO T_TRAD_FR (id, name) VALUES ('Portail', 'Portail battant'), ('l''arc', 'Arc');");
        Database::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
        Engine::StorageRoots::SetShippedAssetsRoot((dir / "shipped").string());
        const auto png = Engine::ImageCodec::EncodePng(Engine::Picture(2, 2));
        TestSupport::WriteTextFile(dir / "shipped/Resources/UI/portail.png", std::string(png.bytes.begin(), png.bytes.end()));
    }
    void TearDown() override { Engine::StorageRoots::SetShippedAssetsRoot(""); }

    TestSupport::TempDir dir;
};

TEST_F(MenuPairTest, NamesAndPicturesComeFromTheCatalogueAndTheResources) {
    const MenuPair looked("l'arc", std::string("UI/portail"));
    EXPECT_EQ(looked.name, "Arc");
    ASSERT_TRUE(looked.sprite);
    EXPECT_EQ(looked.sprite->name, "UI/portail");

    const MenuPair given("Portail", "Mon portail", std::string("UI/none"));
    EXPECT_EQ(given.name, "Mon portail");
    EXPECT_FALSE(given.sprite);

    const MenuPair withSprite("Portail", looked.sprite);
    EXPECT_EQ(withSprite.name, "Portail battant");
    EXPECT_EQ(withSprite.sprite, looked.sprite);
}

}  // namespace
