// Lookups and menu listings of the `Database` connection (no namespace).
#include "catalogue/GlobalDatabase.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogue/DatabaseError.h"
#include "catalogue/MenuLanguage.h"
#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "platform/render/Sprite.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"
#include "support/TestSupport.h"
#include "TestCatalogue.h"

using Engine::Log::Level;

namespace {

const char* const kRows = R"(
INSERT INTO T_INDEX (id, type, gamme) VALUES
  ('P1', 'Portail', 'Alu'), ('P2', 'Portail', 'Bois'), ('A1', 'l''arc', 'Alu'), ('X1', NULL, 'Alu');
INSERT INTO T_TRAD_FR (id, name, description) VALUES
  ('Portail', 'Portail battant', 'Deux vantaux'), ('l''arc', 'Arc', NULL), ('P1', 'Portail alu', NULL),
  ('type_PortailAlu', 'Portail en alu', NULL), ('id_P2', 'Modele P2', NULL);
INSERT INTO T_UI (keyword, sprite, action) VALUES
  ('Portail', 'UI/portail', NULL), ('l''arc', 'UI/arc', NULL), ('l''arc', 'UI/arc2', NULL),
  ('type_PortailAlu', 'portail', 'INSTANTIATE(x)'), ('id_P1', 'portail', NULL), ('gamme_A1', 'missing', NULL);
INSERT INTO T_UI (keyword, sprite) VALUES ('n', x'01');
INSERT INTO T_3D (id, template, maxMatID) VALUES ('P1', 'Portails/P1', 4), ('Porte d''entrée', 'Portes/PE', 2);
INSERT INTO T_MATERIALS VALUES (1, 'LM', 'a*b'), (2, 'LM', NULL), (3, 'LM', 'c'), (7, 'LM', 'late'), (4, 'X', 'x');
)";

class GlobalDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        CatalogueTests::WriteCatalogue(dir / "cat.db", kRows);
        Database::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
        Engine::StorageRoots::SetShippedAssetsRoot((dir / "shipped").string());
        Engine::Picture image(2, 3);
        const auto png = Engine::ImageCodec::EncodePng(image);
        TestSupport::WriteTextFile(dir / "shipped/Resources/UI/portail.png", std::string(png.bytes.begin(), png.bytes.end()));
    }
    void TearDown() override { Engine::StorageRoots::SetShippedAssetsRoot(""); }

    TestSupport::TempDir dir;
    Engine::Log::Capture capture;
};

TEST_F(GlobalDatabaseTest, KeyLookups) {
    EXPECT_EQ(Database::GetItem("T_TRAD_FR", "id", "l'arc", "name"), "Arc");
    EXPECT_EQ(Database::GetModelName("P1"), "Portails/P1");
    EXPECT_EQ(Database::GetModelName("Porte d'entrée"), "Portes/PE");
    EXPECT_EQ(Database::GetModelName("nothing"), "");
    EXPECT_EQ(Database::GetProductInformation("Portail"), (std::array<std::string, 2>{"Portail battant", "Deux vantaux"}));
    EXPECT_EQ(Database::GetProductInformation("l'arc"), (std::array<std::string, 2>{"Arc", ""}));
}

TEST_F(GlobalDatabaseTest, GetItemsRunsTheConditionAndSkipsAbsentCells) {
    EXPECT_EQ(Database::GetItems("T_MATERIALS", "ref='LM' AND id<=4", "materials"), (std::vector<std::string>{"a*b", "c"}));
    EXPECT_TRUE(capture.Has(Level::Info, "SELECT * FROM T_MATERIALS WHERE (ref='LM' AND id<=4)"));
    EXPECT_EQ(Database::GetItems("T_MATERIALS", "ref='LM'", "id"), (std::vector<std::string>{"1", "2", "3", "7"}));
    EXPECT_EQ(Database::GetItems("T_INDEX", "type='l''arc'", "id"), std::vector<std::string>{"A1"});
    EXPECT_TRUE(Database::GetItems("T_MATERIALS", "ref='none'", "id").empty());
    EXPECT_THROW(Database::GetItems("T_MATERIALS", "ref='LM", "id"), Quorvel::Database::DatabaseError);
    EXPECT_TRUE(Database::GetItems("T_MATERIALS; DROP", "1", "id").empty());
    EXPECT_EQ(capture.CountContaining(Level::Error, "not a table or column name"), 1);
}

TEST_F(GlobalDatabaseTest, GetSpriteNameLogsKindsAndKeepsTheLastText) {
    EXPECT_EQ(Database::GetSpriteName("l'arc"), "UI/arc2");
    EXPECT_TRUE(capture.Has(Level::Info, "SELECT * FROM T_UI WHERE (keyword='l''arc')"));
    EXPECT_EQ(capture.Count(Level::Info, "3"), 2);
    EXPECT_TRUE(capture.Has(Level::Info, "UI/arc2"));
    capture.Clear();
    EXPECT_EQ(Database::GetSpriteName("n"), "");  // a blob cell is not a sprite name
    EXPECT_TRUE(capture.Has(Level::Info, "4"));
    EXPECT_EQ(Database::GetSpriteName("none"), "");
    EXPECT_EQ(Database::GetSpriteName("x') OR ('1'='1"), "");
}

TEST_F(GlobalDatabaseTest, GetSpriteLoadsFromTheBuiltInResources) {
    const auto sprite = Database::GetSprite("UI/portail");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "UI/portail");
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->GetWidth(), 2);
    EXPECT_EQ(sprite->texture->GetHeight(), 3);
    EXPECT_EQ(Database::GetSprite("UI/none"), nullptr);
    EXPECT_EQ(Database::GetSprite(""), nullptr);
}

TEST_F(GlobalDatabaseTest, DistinctListingNamesAndImages) {
    const auto elements = Database::GetDistinctMenuListing("T_INDEX", "type");
    ASSERT_EQ(elements.size(), 2u);  // the null type gives no element
    EXPECT_EQ(elements[0].keyword, "Portail");
    EXPECT_EQ(elements[0].name, "Portail battant");
    EXPECT_EQ(elements[0].spritePath, "UI/portail");
    EXPECT_NE(elements[0].sprite, nullptr);
    EXPECT_EQ(elements[0].action, "");
    EXPECT_EQ(elements[1].keyword, "l'arc");
    EXPECT_EQ(elements[1].name, "Arc");
    EXPECT_EQ(elements[1].sprite, nullptr);  // "UI/arc2" does not exist; no warning for this kind
    EXPECT_EQ(elements[1].spritePath, "");
    EXPECT_EQ(capture.CountContaining(Level::Warning, "Sprite not found"), 0);
}

TEST_F(GlobalDatabaseTest, ListingsFollowTheActiveLanguage) {
    Database::db[0].reset();  // an open connection keeps its read lock
    CatalogueTests::RunSql(dir / "cat.db", "INSERT INTO T_TRAD_EN (id, name) VALUES ('Portail', 'Gate');");
    Database::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
    MenuLanguage::activeLanguage = "EN";
    const auto elements = Database::GetDistinctMenuListing("T_INDEX", "type");
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name, "Gate");
    EXPECT_EQ(elements[1].name, "");
}

TEST_F(GlobalDatabaseTest, ConditionalListingFromAQuery) {
    const auto elements = Database::GetConditionalMenuListing("SELECT type, gamme FROM T_INDEX WHERE gamme='Alu' ORDER BY id");
    ASSERT_EQ(elements.size(), 3u);
    // A1: no translation under the key -> the last cell.
    EXPECT_EQ(elements[0].keyword, "l'arcAlu");
    EXPECT_EQ(elements[0].name, "Alu");
    // P1: name from "type_" + keyword, image and action from T_UI.
    EXPECT_EQ(elements[1].keyword, "PortailAlu");
    EXPECT_EQ(elements[1].name, "Portail en alu");
    EXPECT_EQ(elements[1].spritePath, "UI/portail");
    EXPECT_EQ(elements[1].action, "INSTANTIATE(x)");
    // X1: null type skipped in the keyword.
    EXPECT_EQ(elements[2].keyword, "Alu");
    EXPECT_TRUE(capture.Has(Level::Info, "GetConditionalMenuListing : SELECT type, gamme FROM T_INDEX WHERE gamme='Alu' ORDER BY id"));
    EXPECT_TRUE(capture.Has(Level::Info, "type : l'arc"));
    EXPECT_EQ(capture.Count(Level::Info, "type : Alu/l'arcAlu > "), 1);
    EXPECT_EQ(capture.Count(Level::Info, "type : Alu/l'arcAlu > Alu"), 1);
    EXPECT_EQ(capture.Count(Level::Info, "type : Alu/PortailAlu > Portail en alu"), 1);
    EXPECT_EQ(capture.Count(Level::Warning, "Sprite not found : UI/"), 2);
}

TEST_F(GlobalDatabaseTest, ConditionalListingOfIdsTakesTheIdName) {
    const auto elements = Database::GetConditionalMenuListing("SELECT id FROM T_INDEX WHERE type='Portail' ORDER BY id");
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].name, "P1");  // no "id_P1" name, no "id_P1" either: the cell itself
    EXPECT_EQ(elements[0].spritePath, "UI/portail");
    EXPECT_EQ(elements[1].name, "Modele P2");
    EXPECT_EQ(capture.Count(Level::Info, "id : P2/P2 > Modele P2"), 1);
    EXPECT_THROW(Database::GetConditionalMenuListing("SELECT nope FROM T_INDEX"), Quorvel::Database::DatabaseError);
}

TEST_F(GlobalDatabaseTest, ConditionalListingByKey) {
    const auto elements = Database::GetConditionalMenuListing("T_INDEX", "gamme", "Alu", "type");
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_TRUE(capture.Has(Level::Info, "SELECT * FROM T_INDEX WHERE (gamme='Alu')"));
    EXPECT_EQ(elements[0].keyword, "Portail");
    EXPECT_EQ(elements[0].name, "Portail battant");
    EXPECT_TRUE(capture.Has(Level::Info, "type_PortailPortail battant"));
    EXPECT_EQ(elements[0].spritePath, "");  // "UI/" + "portail" of type_Portail: there is no such row
    EXPECT_EQ(elements[1].keyword, "l'arc");
    EXPECT_EQ(elements[1].name, "Arc");
    EXPECT_EQ(elements[2].keyword, "");
    EXPECT_EQ(elements[2].name, "");

    const auto quoted = Database::GetConditionalMenuListing("T_INDEX", "type", "l'arc", "id");
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].keyword, "A1");
    EXPECT_EQ(quoted[0].name, "A1");  // no translation: the key
    EXPECT_TRUE(capture.Has(Level::Info, "SELECT * FROM T_INDEX WHERE (type='l''arc')"));
    EXPECT_TRUE(Database::GetConditionalMenuListing("T_INDEX", "type", "x') OR ('1'='1", "id").empty());
}

// abs() of the smallest integer overflows, so every read of the row with n=3 fails; rows come in
// rowid order. T_UI is a view over the same rows, for GetSpriteName.
const char* const kFailingRows = R"(
CREATE TABLE T_BASE (n INTEGER, keyword TEXT, sprite TEXT);
INSERT INTO T_BASE VALUES (1, 'k', 'UI/a'), (2, 'k', 'UI/b'), (3, 'k', 'UI/c'), (4, 'j', 'UI/j');
CREATE VIEW V_STEP AS SELECT n, keyword, sprite,
  abs(CASE WHEN n=3 THEN -9223372036854775807 - 1 ELSE n END) AS weight FROM T_BASE;
DROP TABLE T_UI;
CREATE VIEW T_UI AS SELECT keyword, sprite, NULL AS action, weight FROM V_STEP;
)";

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}
std::string Keywords(const std::vector<MenuElement>& elements) {
    std::vector<std::string> keywords;
    for (const auto& element : elements) keywords.push_back(element.keyword);
    return Joined(keywords);
}

TEST_F(GlobalDatabaseTest, StepErrorPartWayGivesTheEmptyResultAndItsErrorLine) {
    Database::db[0].reset();
    CatalogueTests::WriteCatalogue(dir / "failing.db", kFailingRows);
    Database::db[0] = CatalogueTests::OpenCatalogue(dir / "failing.db");
    const struct {
        const char* operation;
        std::function<std::string()> failing;  // reaches the row that cannot be read
        std::function<std::string()> good;     // the same operation on rows that read well
        const char* goodResult;
    } cases[] = {
        {"GetItem", [] { return Database::GetItem("V_STEP", "keyword", "k", "sprite"); },
         [] { return Database::GetItem("V_STEP", "n", "2", "sprite"); }, "UI/b"},
        {"GetItems", [] { return Joined(Database::GetItems("V_STEP", "keyword='k'", "sprite")); },
         [] { return Joined(Database::GetItems("V_STEP", "n<3", "sprite")); }, "UI/a,UI/b"},
        {"GetSpriteName", [] { return Database::GetSpriteName("k"); }, [] { return Database::GetSpriteName("j"); }, "UI/j"},
        {"GetDistinctMenuListing", [] { return Keywords(Database::GetDistinctMenuListing("V_STEP", "weight")); },
         [] { return Keywords(Database::GetDistinctMenuListing("V_STEP", "sprite")); }, "UI/a,UI/b,UI/c,UI/j"},
        {"GetConditionalMenuListing(query)",
         [] { return Keywords(Database::GetConditionalMenuListing("SELECT keyword, weight FROM V_STEP")); },
         [] { return Keywords(Database::GetConditionalMenuListing("SELECT keyword, weight FROM V_STEP WHERE n<>3")); },
         "k1,k2,j4"},
        {"GetConditionalMenuListing(key)",
         [] { return Keywords(Database::GetConditionalMenuListing("V_STEP", "keyword", "k", "sprite")); },
         [] { return Keywords(Database::GetConditionalMenuListing("V_STEP", "keyword", "j", "sprite")); }, "UI/j"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        capture.Clear();
        EXPECT_EQ(c.failing(), "");
        EXPECT_EQ(capture.CountContaining(Level::Error, "SQLite step failed: integer overflow"), 1);
        EXPECT_EQ(capture.CountContaining(Level::Error, ""), 1);
        capture.Clear();
        EXPECT_EQ(c.good(), c.goodResult);
        EXPECT_EQ(capture.CountContaining(Level::Error, ""), 0);
    }
}

TEST_F(GlobalDatabaseTest, WithoutAConnectionLookupsRaise) {
    Database::db[0].reset();
    EXPECT_THROW(Database::GetItem("T_UI", "keyword", "k", "sprite"), Quorvel::Database::DatabaseError);
    EXPECT_THROW(Database::GetSpriteName("k"), Quorvel::Database::DatabaseError);
    EXPECT_THROW(Database::GetDistinctMenuListing("T_INDEX", "type"), Quorvel::Database::DatabaseError);
}

TEST(MenuElementTest, ConstructorsWithoutCatalogueNames) {
    Engine::Log::Capture capture;
    const MenuElement given("Nom", "kw", std::shared_ptr<Engine::Sprite>(), "act");
    EXPECT_EQ(given.name, "Nom");
    EXPECT_EQ(given.keyword, "kw");
    EXPECT_EQ(given.action, "act");
    const MenuElement named("kw", "Nom", std::string("UI/none"), "act");
    EXPECT_EQ(named.name, "Nom");
    EXPECT_EQ(named.sprite, nullptr);
    EXPECT_TRUE(capture.Has(Level::Warning, "Sprite not found : UI/none"));
}

}  // namespace
