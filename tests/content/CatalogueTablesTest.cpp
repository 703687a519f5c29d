// The tables of the demo catalogue, read through the app's own read-only connection: the schema
// is all there, texture references resolve to generated pictures or colours (normal maps in the
// bump slot only), product lines name known options, button settings, interface rows and 3D
// content point at things that exist, and every product definition is catalogued.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"

namespace {

using ContentTests::Catalogue;
using ContentTests::IsDescribedPicture;
using ContentTests::Row;
using ContentTests::Split;
using ContentTests::Trim;

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A decimal written with a point, read whatever the locale.
std::optional<double> ReadNumber(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<long> ReadInteger(const std::string& text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// The numbers of "(r, g, b)" or "r, g, b, a" texts: pieces between "(", "," and ")".
std::vector<std::string> ColourPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::string current;
    for (const char c : text + ",") {
        if (c == '(' || c == ')' || c == ',') {
            if (!Trim(current).empty()) pieces.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    return pieces;
}

bool IsColourText(const std::string& text, std::size_t channels) {
    const std::vector<std::string> pieces = ColourPieces(text);
    if (pieces.size() != channels) return false;
    return std::all_of(pieces.begin(), pieces.end(), [](const std::string& piece) {
        const auto value = ReadInteger(piece);
        return value && *value >= 0 && *value <= 255;
    });
}

class CatalogueTablesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ContentTests::Described().error, "");
        catalogue = std::make_unique<Catalogue>(ContentTests::Described().catalogueFile);
        for (const Row& row : catalogue->Query("SELECT * FROM T_TEXTURES")) textures[row.Text("ref")] = row;
    }

    // A texture reference resolves when the texture placement finds a picture or a colour for
    // it: its row's texture, or "coloris/" + ref for a reference without row or texture.
    bool Resolves(const std::string& ref) {
        const auto it = textures.find(ref);
        const std::string texture = it == textures.end() ? std::string() : Trim(it->second.Text("texture"));
        if (texture.empty()) return IsDescribedPicture("coloris/" + ref);
        if (StartsWith(texture, "(")) return IsColourText(texture, 3);
        return IsDescribedPicture(texture);
    }

    std::unique_ptr<Catalogue> catalogue;
    std::map<std::string, Row> textures;
};

TEST_F(CatalogueTablesTest, OpensReadOnlyWithEverySchemaTableAndColumnFilled) {
    const std::string schema = TestSupport::ReadTextFile(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets/catalogue/schema.sql");
    const std::regex table(R"(CREATE TABLE (\w+) \(([^;]*)\);)");
    std::size_t tables = 0;
    for (auto it = std::sregex_iterator(schema.begin(), schema.end(), table); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        SCOPED_TRACE(name);
        ++tables;
        std::vector<std::string> expected;
        for (const std::string& line : Split((*it)[2], '\n')) {
            const std::string column = Trim(line).substr(0, Trim(line).find(' '));
            if (!column.empty()) expected.push_back(column);
        }
        EXPECT_EQ(catalogue->Columns(name), expected);
        const auto count = catalogue->Query("SELECT count(*) AS n FROM " + name);
        ASSERT_EQ(count.size(), 1u);
        EXPECT_GT(ReadInteger(count[0].Text("n")).value_or(0), 0) << "the demo fills every table";
    }
    EXPECT_GT(tables, 10u);
    EXPECT_EQ(catalogue->Query("SELECT name FROM sqlite_master WHERE type = 'table'").size(), tables)
        << "the catalogue holds the schema's tables and no other";
}

TEST_F(CatalogueTablesTest, TextureRowsResolveAndAreWellFormed) {
    static const std::set<std::string> channels{"_MainTex", "_DetailAlbedoMap", "_BumpMap"};
    static const std::set<std::string> blendModes{"Opaque", "Cutout", "Transparent", "UnChanged"};
    static const std::set<std::string> alignments{"uv", "uvMax", "uvMaxX", "uvMaxY", "uvMaxXY", "uvMinX", "uvCentered",
                                                  "uvCenteredX", "uvCenteredY", "uvRandom", "uvRandomX", "uvRandomY",
                                                  "extendMaxCentered", "extendMaxSideCentered"};
    const auto rows = catalogue->Query("SELECT * FROM T_TEXTURES");
    EXPECT_EQ(rows.size(), textures.size()) << "a reference has one row: the placement uses the first, lookups the last";
    for (const Row& row : rows) {
        const std::string ref = row.Text("ref");
        SCOPED_TRACE(ref);
        EXPECT_TRUE(Resolves(ref)) << "texture \"" << row.Text("texture") << "\"";
        for (const char* size : {"tailleX", "tailleY"}) {
            const auto value = ReadNumber(row.Text(size));
            EXPECT_TRUE(value && *value > 0.0) << size << " \"" << row.Text(size) << "\"";
        }
        const std::string channel = row.Text("channel");
        EXPECT_TRUE(channel.empty() || channels.count(channel)) << channel;
        const std::string blend = row.Text("blendMode");
        EXPECT_TRUE(blend.empty() || blendModes.count(blend)) << blend;
        EXPECT_TRUE(alignments.count(row.Text("alignment"))) << row.Text("alignment");
        const std::string modifier = row.Text("anchorModifier");
        EXPECT_TRUE(modifier.empty() || modifier == "CW" || modifier == "CCW") << modifier;
        const std::string orientation = row.Text("orientation");
        if (!orientation.empty()) {
            const auto degrees = ReadNumber(orientation);
            ASSERT_TRUE(degrees) << orientation;
            // An oriented texture's scale grows with 1 / |cos|: a right angle would make it infinite.
            if (ref.back() == 'F') {
                EXPECT_GT(std::fabs(std::cos(*degrees * 3.14159265358979 / 180.0)), 1e-3);
            }
        }
    }
    // The sheet selections put these on the complementary sheet group.
    for (const char* ref : {"pleine", "tp_aucun"}) EXPECT_TRUE(textures.count(ref)) << ref;
}

// A normal map only makes sense in the bump slot, and the bump slot only takes normal maps:
// every _BumpMap row names a picture a normal-map painter makes, every such picture is placed by
// some _BumpMap row, and the demo has them for hammered sheets and for profiles.
TEST_F(CatalogueTablesTest, NormalMapsArePlacedInTheBumpSlotOnly) {
    const auto& kinds = ContentTests::Described().kinds;
    const auto isNormalMap = [&](const std::string& path) {
        const auto it = kinds.find(path);
        return it != kinds.end() && it->second.size() > 6 && it->second.compare(it->second.size() - 6, 6, "Normal") == 0;
    };
    std::set<std::string> placed;
    std::set<std::string> normalKinds;
    for (const auto& [ref, row] : textures) {
        SCOPED_TRACE(ref);
        const std::string texture = Trim(row.Text("texture"));
        if (row.Text("channel") == "_BumpMap") {
            EXPECT_TRUE(isNormalMap(texture)) << texture << " is no normal map";
            placed.insert(texture);
            if (kinds.count(texture)) normalKinds.insert(kinds.at(texture));
        } else {
            EXPECT_FALSE(isNormalMap(texture)) << "normal map " << texture << " in slot \"" << row.Text("channel") << "\"";
        }
    }
    for (const auto& [path, kind] : kinds) {
        if (isNormalMap(path)) {
            EXPECT_TRUE(placed.count(path)) << path << " is placed by no texture row";
        }
    }
    EXPECT_EQ(normalKinds, (std::set<std::string>{"dimpledNormal", "profileNormal"}));
}

TEST_F(CatalogueTablesTest, ProductLinesOfferKnownProductsAndResolvableOptions) {
    std::map<std::string, Row> index;
    for (const Row& row : catalogue->Query("SELECT * FROM T_INDEX")) index[row.Text("id")] = row;
    const std::regex form(R"(^([A-G]{2}|[A-GJ-M])$)");
    std::set<std::string> lined;
    for (const Row& line : catalogue->Query("SELECT * FROM T_PRODUCTLINES")) {
        const std::string modele = line.Text("modele");
        SCOPED_TRACE(modele);
        lined.insert(modele);
        ASSERT_TRUE(index.count(modele)) << "modele is a product keyword";
        EXPECT_EQ(line.Text("type"), index[modele].Text("type"));
        EXPECT_EQ(line.Text("gamme"), index[modele].Text("gamme"));
        EXPECT_FALSE(catalogue->Options(line.Text("coloris")).empty()) << "every variant has colours";
        for (const char* column : {"coloris", "toles", "lames", "entreLames"}) {
            for (const std::string& option : catalogue->Options(line.Text(column))) {
                EXPECT_TRUE(Resolves(option)) << column << " " << option;
            }
        }
        for (const std::string& option : catalogue->Options(line.Text("formes"))) EXPECT_TRUE(std::regex_match(option, form)) << option;
    }
    for (const auto& [id, row] : index) EXPECT_TRUE(lined.count(id)) << id << " has no product line";
    for (const Row& row : catalogue->Query("SELECT lames FROM T_LAMES")) EXPECT_TRUE(Resolves(row.Text("lames"))) << row.Text("lames");
    // Groups only name options: a member is no group itself.
    for (const Row& row : catalogue->Query("SELECT DISTINCT ref FROM T_GROUPS WHERE ref IN (SELECT grp FROM T_GROUPS)")) {
        ADD_FAILURE() << "group inside a group: " << row.Text("ref");
    }
}

TEST_F(CatalogueTablesTest, TranslationsAreCompleteAndButtonSettingsResolve) {
    static const std::set<std::string> codes{"0", "1", "2"};
    std::set<std::string> used;
    for (const Row& row : catalogue->Query("SELECT * FROM T_TRAD")) {
        const std::string id = row.Text("id");
        SCOPED_TRACE(id);
        ASSERT_TRUE(StartsWith(id, "[") && id.find(']') != std::string::npos);
        EXPECT_FALSE(row.Text("FR").empty());
        EXPECT_FALSE(row.Text("EN").empty());
        for (const char* column : {"FR", "EN"}) EXPECT_EQ(row.Text(column).find("''"), std::string::npos) << "quote written twice";
        if (const auto dispo = row.Get("Dispo")) {
            EXPECT_TRUE(codes.count(*dispo)) << "Dispo " << *dispo;
            used.insert(*dispo);
        }
        const std::string settings = row.Text("displayParam");
        if (settings.empty()) continue;
        const std::string caption = id.substr(id.find(']') + 1);
        for (const std::string& pair : Split(settings, ';')) {
            const std::vector<std::string> parts = Split(pair, '=');
            ASSERT_EQ(parts.size(), 2u) << pair;
            const std::string& key = parts[0];
            const std::string& value = parts[1];
            if (key == "h") {
                EXPECT_GT(ReadInteger(value).value_or(0), 0) << pair;
            } else if (key == "div") {
                const std::vector<std::string> numbers = Split(value, '/');
                EXPECT_LE(numbers.size(), 2u) << pair;
                for (const std::string& number : numbers) {
                    const auto percent = ReadNumber(number);
                    EXPECT_TRUE(percent && *percent >= 0 && *percent <= 100) << pair;
                }
            } else if (key == "img") {
                if (value == "TEX") {
                    // The picture is the texture row's "texture" of the caption: it must be set.
                    ASSERT_TRUE(textures.count(caption)) << "img=TEX without texture row for " << caption;
                    const std::string texture = Trim(textures[caption].Text("texture"));
                    EXPECT_TRUE(StartsWith(texture, "(") ? IsColourText(texture, 3) : IsDescribedPicture(texture)) << texture;
                } else {
                    EXPECT_TRUE(IsDescribedPicture(value)) << value;
                }
            } else if (key == "pa") {
                EXPECT_TRUE(value == "no" || value == "yes") << pair;
            } else {
                ADD_FAILURE() << "unknown display setting " << key;
            }
        }
    }
    EXPECT_EQ(used, codes) << "the demo has available, coming and unavailable options";
}

TEST_F(CatalogueTablesTest, InterfaceRowsNameGeneratedPicturesAndRunnableListings) {
    std::map<std::string, std::string> sprites;
    std::vector<std::string> listings;
    for (const Row& row : catalogue->Query("SELECT * FROM T_UI")) {
        const std::string keyword = row.Text("keyword");
        const std::string action = row.Text("action");
        SCOPED_TRACE(keyword);
        sprites[keyword] = row.Text("sprite");
        EXPECT_TRUE(IsDescribedPicture("UI/" + row.Text("sprite"))) << row.Text("sprite");
        if (action == "INSTANTIATE") {
            EXPECT_TRUE(IsDescribedPicture("UI/" + row.Text("sprite") + "_ON")) << "the active product's picture";
        } else if (StartsWith(action, "SELECT")) {
            listings.push_back(action);
        } else {
            EXPECT_EQ(action, "SetSpriteAsTexture");
        }
    }
    for (const Row& row : catalogue->Query("SELECT * FROM T_DEFAULT")) listings.push_back(row.Text("value"));
    // A listing's entries are keyed by its first column's name, "_" and the row's values.
    for (const std::string& sql : listings) {
        SCOPED_TRACE(sql);
        const auto rows = catalogue->Query(sql);
        EXPECT_FALSE(rows.empty());
        for (const Row& row : rows) {
            std::string keyword;
            for (const auto& [name, value] : row.cells) keyword += value.value_or("");
            const std::string key = row.cells.front().first + "_" + keyword;
            EXPECT_TRUE(sprites.count(key)) << "no T_UI row " << key;
            for (const char* table : {"T_TRAD_FR", "T_TRAD_EN"})
                EXPECT_FALSE(catalogue->Query(std::string("SELECT name FROM ") + table + " WHERE id is '" + key + "' AND name <> ''").empty())
                    << "no name in " << table << " for " << key;
        }
    }
    // The English names cover the French ones, descriptions included.
    for (const Row& row : catalogue->Query("SELECT f.id AS id FROM T_TRAD_FR f LEFT JOIN T_TRAD_EN e ON e.id = f.id WHERE e.id IS NULL OR "
                                           "(f.description IS NOT NULL AND e.description IS NULL)"))
        ADD_FAILURE() << "no English text for " << row.Text("id");
    // The bar of product types and the products of a type.
    for (const Row& row : catalogue->Query("SELECT DISTINCT type FROM T_INDEX")) EXPECT_TRUE(sprites.count(row.Text("type")));
    for (const Row& row : catalogue->Query("SELECT id FROM T_INDEX")) EXPECT_TRUE(sprites.count("id_" + row.Text("id")));
}

TEST_F(CatalogueTablesTest, InterfaceColoursAndSizesParse) {
    std::set<std::string> ids;
    for (const Row& row : catalogue->Query("SELECT * FROM T_UICOLORS")) {
        SCOPED_TRACE(row.Text("id"));
        EXPECT_TRUE(ids.insert(row.Text("id")).second);
        for (const char* column : {"imgColor", "txtColor"}) {
            if (const auto text = row.Get(column)) {
                EXPECT_TRUE(IsColourText(*text, 4)) << column << " " << *text;
            }
        }
    }
    ids.clear();
    for (const Row& row : catalogue->Query("SELECT id, size, typeof(size) AS kind FROM T_UITEXTS")) {
        SCOPED_TRACE(row.Text("id"));
        EXPECT_TRUE(ids.insert(row.Text("id")).second);
        if (row.Get("size")) {
            EXPECT_EQ(row.Text("kind"), "integer") << "sizes are read as integer cells";
            EXPECT_GT(ReadInteger(row.Text("size")).value_or(0), 0);
        }
    }
}

TEST_F(CatalogueTablesTest, ProductContentRowsResolve) {
    std::map<std::string, long> materialIds;
    long expectedId = 1;
    for (const Row& row : catalogue->Query("SELECT id, ref, materials FROM T_MATERIALS ORDER BY id")) {
        EXPECT_EQ(ReadInteger(row.Text("id")), expectedId++) << "row numbers run from 1 without gaps";
        EXPECT_TRUE(materialIds.emplace(row.Text("ref"), ReadInteger(row.Text("id")).value_or(0)).second) << row.Text("ref");
        EXPECT_FALSE(Trim(row.Text("materials")).empty()) << row.Text("ref");
    }
    ASSERT_TRUE(materialIds.count("LM"));
    std::set<std::string> colourButtons;
    for (const Row& row : catalogue->Query("SELECT keyword FROM T_UI WHERE keyword LIKE 'color!_%' ESCAPE '!'")) colourButtons.insert(row.Text("keyword"));
    const std::regex position(R"(^\(\s*-?[0-9.]+\s*,\s*-?[0-9.]+\s*,\s*-?[0-9.]+\s*\)$)");
    for (const Row& product : catalogue->Query("SELECT id FROM T_INDEX")) {
        const std::string id = product.Text("id");
        SCOPED_TRACE(id);
        const auto rows = catalogue->Query("SELECT * FROM T_3D WHERE id is '" + id + "'");
        ASSERT_EQ(rows.size(), 1u);
        const Row& content = rows[0];
        const std::string templatePath = content.Text("template");
        EXPECT_FALSE(templatePath.empty());
        EXPECT_FALSE(StartsWith(templatePath, "3D/") || StartsWith(templatePath, "/")) << "a path below 3D/";
        EXPECT_EQ(templatePath.find('.'), std::string::npos) << "resource paths have no extension";
        // An empty position loads nothing: a product of the menu always has one.
        const std::string place = content.Text("position");
        EXPECT_TRUE(std::regex_match(place, position)) << "position \"" << place << "\"";
        const auto maxMatID = ReadInteger(content.Text("maxMatID"));
        ASSERT_TRUE(maxMatID) << "maxMatID is an integer";
        const auto groupsAreKnown = [&](const std::string& list) {
            for (const std::string& ref : Split(list, ',')) {
                if (ref.empty()) continue;
                ASSERT_TRUE(materialIds.count(ref)) << "no material group " << ref;
                EXPECT_LE(materialIds[ref], *maxMatID + 1) << ref << " lies beyond the product's material rows";
            }
        };
        for (const std::string& line : Split(content.Text("methods"), '\n')) {
            if (line.empty()) continue;
            std::vector<std::string> pieces;
            for (const std::string& part : Split(line, '(')) {
                for (const std::string& piece : Split(part, ')')) {
                    if (!piece.empty()) pieces.push_back(piece);
                }
            }
            if (pieces[0] == "SETLM") {
                EXPECT_EQ(pieces.size(), 1u);
                EXPECT_TRUE(IsDescribedPicture("LM/" + id + "_LM")) << "light map";
            } else if (pieces[0] == "SETCUSTOMIZABLEZONES") {
                ASSERT_EQ(pieces.size(), 2u) << line;
                groupsAreKnown(pieces[1]);
            } else if (pieces[0] == "SETCOLOR") {
                ASSERT_EQ(pieces.size(), 2u) << line;
                const std::vector<std::string> parts = Split(pieces[1], '=');
                ASSERT_EQ(parts.size(), 2u) << line;
                groupsAreKnown(parts[0]);
                EXPECT_TRUE(colourButtons.count("color_" + parts[1])) << "no colour button for " << parts[1];
            } else {
                ADD_FAILURE() << "unknown method " << line;
            }
        }
        const auto sizes = catalogue->Query("SELECT * FROM T_DIMENSIONS WHERE id is '" + id + "'");
        ASSERT_EQ(sizes.size(), 1u);
        for (const char* column : {"largeur", "hauteur", "epaisseur"}) EXPECT_GT(ReadNumber(sizes[0].Text(column)).value_or(0), 0.0) << column;
    }
}

// The product definitions the templates are generated from against the catalogue, both ways: a
// definition without catalogue rows makes a template no menu can reach, a T_3D row without
// definition names a template that is never made.
TEST_F(CatalogueTablesTest, EveryProductDefinitionIsCataloguedUnderItsKeyword) {
    std::map<std::string, nlohmann::json> definitions;  // by template path
    for (const auto& entry : std::filesystem::directory_iterator(ContentTests::SourceRoot() / "products")) {
        if (entry.path().extension() != ".json") continue;
        const nlohmann::json definition = nlohmann::json::parse(TestSupport::ReadTextFile(entry.path()));
        definitions[definition.at("template").get<std::string>()] = definition;
    }
    ASSERT_GE(definitions.size(), 17u);
    std::set<std::string> catalogued;
    for (const Row& row : catalogue->Query("SELECT T_3D.id AS id, template, type, gamme FROM T_3D LEFT JOIN T_INDEX ON T_INDEX.id = T_3D.id")) {
        const std::string path = row.Text("template");
        SCOPED_TRACE(path);
        catalogued.insert(path);
        const auto it = definitions.find(path);
        ASSERT_NE(it, definitions.end()) << "no definition in assets/products makes this template";
        EXPECT_EQ(it->second.at("modele"), row.Text("id")) << "the template's $model is the keyword";
        EXPECT_EQ(it->second.at("type"), row.Text("type"));
        EXPECT_EQ(it->second.at("gamme"), row.Text("gamme"));
    }
    for (const auto& [path, definition] : definitions) EXPECT_TRUE(catalogued.count(path)) << path << " has no T_3D row";
}

TEST_F(CatalogueTablesTest, TemplatesAndMaterialGroupsAreListedForTheTemplateAuthors) {
    const std::string guide = TestSupport::ReadTextFile(std::filesystem::path(QUORVEL_SOURCE_DIR) / "docs/content.md");
    ASSERT_FALSE(guide.empty());
    for (const Row& row : catalogue->Query("SELECT template FROM T_3D")) {
        EXPECT_NE(guide.find("`" + row.Text("template") + "`"), std::string::npos) << row.Text("template");
    }
    for (const Row& row : catalogue->Query("SELECT ref FROM T_MATERIALS")) {
        EXPECT_NE(guide.find("`" + row.Text("ref") + "`"), std::string::npos) << row.Text("ref");
    }
}

}  // namespace
