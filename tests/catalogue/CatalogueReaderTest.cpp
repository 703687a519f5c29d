#include "catalogue/CatalogueReader.h"

#include <gtest/gtest.h>

#include "catalogue/DatabaseError.h"
#include "platform/core/Log.h"
#include "platform/database/SqliteConnection.h"
#include "support/TestSupport.h"
#include "TestCatalogue.h"

using Quorvel::Database::CatalogueReader;
using Quorvel::Database::DatabaseError;
using Row = CatalogueReader::Row;

namespace {

class CatalogueReaderTest : public testing::Test {
protected:
    void Open(const std::string& rows) {
        CatalogueTests::WriteCatalogue(dir / "cat.db", rows);
        connection = CatalogueTests::OpenCatalogue(dir / "cat.db");
    }
    std::vector<Row> Run(const std::string& sql) {
        std::vector<Row> rows;
        CatalogueReader::Run(connection.get(), sql, rows);
        return rows;
    }

    TestSupport::TempDir dir;
    std::shared_ptr<Engine::SqliteConnection> connection;
};

std::string Entries(const Row& row) {
    std::string text;
    for (std::size_t i = 0; i < row.idList.size(); ++i) text += row.idList[i] + "=" + row.valuesList[i] + ";";
    return text;
}

TEST_F(CatalogueReaderTest, RowsFollowColumnOrderAndSkipAbsentCells) {
    Open("INSERT INTO T_TEXTURES (ref, texture, tailleX, channel) VALUES ('A', 'tex/a', '2.5', NULL);"
         "INSERT INTO T_TEXTURES (ref, texture, tailleX, channel) VALUES ('B', '', NULL, '_MainTex');"
         "INSERT INTO T_TEXTURES (ref) VALUES (NULL);"
         "INSERT INTO T_TEXTURES (ref, texture) VALUES ('', '');");
    const auto rows = Run("SELECT ref, texture, tailleX, channel FROM T_TEXTURES");
    ASSERT_EQ(rows.size(), 2u);  // the all-null and all-empty rows are dropped
    EXPECT_EQ(Entries(rows[0]), "ref=A;texture=tex/a;tailleX=2.5;");
    EXPECT_EQ(Entries(rows[1]), "ref=B;channel=_MainTex;");
}

TEST_F(CatalogueReaderTest, CellKindsBecomeText) {
    Open("");
    const auto rows = Run(
        "SELECT 'l''arc' AS t, 17 AS i, -3 AS n, 4294967301 AS big, 2.5 AS r, 0.1 AS r2, x'00' AS b, NULL AS z");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Entries(rows[0]), "t=l'arc;i=17;n=-3;big=5;r=2.5;r2=0.1;");
}

TEST_F(CatalogueReaderTest, RepeatedColumnNameTakesTheLaterValueAtTheEarlierPlace) {
    Open("INSERT INTO T_UI VALUES ('k', 'sprite1', 'act');");
    const auto rows = Run("SELECT sprite AS x, keyword, action AS x FROM T_UI");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Entries(rows[0]), "x=act;keyword=k;");
    // An empty later value removes the entry, as registering the empty value does.
    const auto cleared = Run("SELECT sprite AS x, keyword, '' AS x FROM T_UI");
    EXPECT_EQ(Entries(cleared.at(0)), "keyword=k;");
}

TEST_F(CatalogueReaderTest, BadStatementRaisesAndKeepsThePreviousResults) {
    Open("INSERT INTO T_UI VALUES ('k', 's', 'a');");
    std::vector<Row> rows;
    CatalogueReader::Run(connection.get(), "SELECT * FROM T_UI", rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_THROW(CatalogueReader::Run(connection.get(), "SELECT * FROM T_NOPE", rows), DatabaseError);
    EXPECT_THROW(CatalogueReader::Run(nullptr, "SELECT * FROM T_UI", rows), DatabaseError);
    EXPECT_EQ(rows.size(), 1u);
}

// abs() of the smallest integer overflows, so reading the row with id 3 fails; rows come in
// rowid order, the rows before it first.
const char* const kFailingRows = R"(
INSERT INTO T_MATERIALS VALUES (1, 'LM', 'a'), (2, 'LM', 'b'), (3, 'LM', 'c'), (4, 'LM', 'd');
CREATE VIEW V_MATERIALS AS SELECT id, ref, materials,
  abs(CASE WHEN id=3 THEN -9223372036854775807 - 1 ELSE id END) AS weight FROM T_MATERIALS;
)";

TEST_F(CatalogueReaderTest, StepErrorPartWayGivesNoRowsAndItsErrorLine) {
    Open(kFailingRows);
    const char* const statements[] = {
        "SELECT id, abs(CASE WHEN id=3 THEN -9223372036854775807 - 1 ELSE id END) AS w FROM T_MATERIALS ORDER BY rowid",
        "SELECT * FROM V_MATERIALS WHERE ref='LM'",
        "SELECT materials, weight FROM V_MATERIALS",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        std::vector<Row> rows;
        CatalogueReader::Run(connection.get(), "SELECT id FROM T_MATERIALS WHERE id=4", rows);
        ASSERT_EQ(rows.size(), 1u);
        Engine::Log::Capture capture;
        CatalogueReader::Run(connection.get(), sql, rows);
        EXPECT_TRUE(rows.empty());  // neither the two rows read before the failure nor the earlier result
        EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Error,
                                          "SQLite step failed: integer overflow in: " + std::string(sql)),
                  1);
        EXPECT_EQ(capture.Lines().size(), 1u);
    }
    // The rows before the failing one are there to be read.
    EXPECT_EQ(Run("SELECT * FROM V_MATERIALS WHERE id<3").size(), 2u);
}

TEST_F(CatalogueReaderTest, GetItemWhoseStepFailsGivesTheEmptyText) {
    Open(kFailingRows);
    Engine::Log::Capture capture;
    EXPECT_EQ(CatalogueReader::GetItem(connection.get(), "V_MATERIALS", "ref", "LM", "materials"), "");
    EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Error, "SQLite step failed: integer overflow"), 1);
    // The same lookup on rows that read well.
    EXPECT_EQ(CatalogueReader::GetItem(connection.get(), "V_MATERIALS", "id", "2", "materials"), "b");
}

TEST_F(CatalogueReaderTest, GetItemReadsTheLastMatchingRow) {
    Open("INSERT INTO T_TRAD_FR VALUES ('k', 'first', 'd1'), ('k', 'second', NULL), ('l''arc', 'Arc', 'x'),"
         " ('other', 'O', NULL);"
         "INSERT INTO T_3D (id, template, maxMatID) VALUES ('P', '3D/p', 12);"
         "INSERT INTO T_MATERIALS VALUES (5, 'LM', 'a*b');");
    const struct {
        const char* table;
        const char* column;
        const char* keyword;
        const char* read;
        const char* expected;
    } cases[] = {
        {"T_TRAD_FR", "id", "k", "name", "second"},       // last row wins
        {"T_TRAD_FR", "id", "k", "description", ""},      // ... also when its cell is null
        {"T_TRAD_FR", "id", "l'arc", "name", "Arc"},      // apostrophe in the key
        {"T_TRAD_FR", "id", "missing", "name", ""},       // no row
        {"T_TRAD_FR", "id", "k", "nosuchcolumn", ""},     // no such read column
        {"T_3D", "id", "P", "maxMatID", "12"},            // integer cell
        {"T_MATERIALS", "id", "5", "ref", "LM"},          // integer key compared with a text key
        {"T_TRAD_FR", "id", "x') OR ('1'='1", "name", ""},  // a key is only a value
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatalogueReader::GetItem(connection.get(), c.table, c.column, c.keyword, c.read), c.expected)
            << c.table << " " << c.keyword << " " << c.read;
}

TEST_F(CatalogueReaderTest, GetItemRefusesNamesThatAreNotIdentifiers) {
    Open("INSERT INTO T_TRAD_FR VALUES ('k', 'n', 'd');");
    const struct {
        const char* table;
        const char* column;
    } cases[] = {{"T_TRAD_FR WHERE 1=1 --", "id"}, {"T_TRAD_FR", "id=id OR id"}, {"", "id"}, {"T_TRAD_FR", ""}};
    for (const auto& c : cases) {
        Engine::Log::Capture capture;
        EXPECT_EQ(CatalogueReader::GetItem(connection.get(), c.table, c.column, "k", "name"), "");
        EXPECT_EQ(capture.CountContaining(Engine::Log::Level::Error, "not a table or column name"), 1) << c.table;
    }
}

TEST_F(CatalogueReaderTest, GetItemRaisesWhenTheStatementCannotBePrepared) {
    Open("");
    EXPECT_THROW(CatalogueReader::GetItem(connection.get(), "T_MISSING", "id", "k", "name"), DatabaseError);
    EXPECT_THROW(CatalogueReader::GetItem(nullptr, "T_UI", "keyword", "k", "sprite"), DatabaseError);
}

}  // namespace
