// The templates against the demo catalogue, built from assets/catalogue/ as the content step
// builds it: every catalogued product has its template, named by its keyword and built to the
// sizes of T_DIMENSIONS, every generated product template is catalogued and reachable from the
// menu bar, and every material group the catalogue names for a product reaches a material of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TemplateContent.h"
#include "content/CatalogueBuilder.h"
#include "content/ContentGenerator.h"
#include "geometry/ObjectTools.h"
#include "geometry/SizeTools.h"
#include "params/StringTools.h"
#include "platform/database/SqliteConnection.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/DefaultFinish.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"
#include "support/TestSupport.h"

namespace {

using Configuration::Product;
using Engine::SceneObject;
using Quorvel::Tools::SizeTools;
using Quorvel::Tools::StringTools;
using namespace TemplateTest;

struct Dimensions {
    float width = 0, height = 0, thickness = 0;
    float postHeight = -1;  // -1: none
};

struct CatalogueProduct {
    std::string keyword;
    std::string type;
    std::string templatePath;
    std::string position;
    std::optional<Dimensions> size;
    bool lined = false;  // has a T_PRODUCTLINES row
};

// The demo catalogue built once into a temporary file, read back as the products it lists.
class DemoCatalogue {
public:
    DemoCatalogue() {
        using Quorvel::Content::ContentGenerator;
        const std::filesystem::path sources = std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets";
        const auto built = Quorvel::Content::CatalogueBuilder::Build(ContentGenerator::SchemaFile(sources),
                                                                     ContentGenerator::CatalogueScripts(sources));
        error = built.error;
        if (!built.Succeeded()) return;
        const std::filesystem::path file = dir / "catalogue.db";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));
        connection.Open(file.string());
    }

    // The text cells of a query, row by row (null cells are empty).
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        Engine::SqliteStatement statement = connection.Prepare(sql);
        while (statement.Step()) {
            std::vector<std::string> row;
            for (int column = 0; column < statement.ColumnCount(); ++column) row.push_back(statement.GetText(column).value_or(""));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Every T_INDEX product and every T_3D row, by keyword.
    std::map<std::string, CatalogueProduct> Products() {
        std::map<std::string, CatalogueProduct> products;
        for (const auto& row : Rows("SELECT id, type FROM T_INDEX")) products[row[0]].type = row[1];
        for (const auto& row : Rows("SELECT id, template, position FROM T_3D")) {
            products[row[0]].templatePath = row[1];
            products[row[0]].position = row[2];
        }
        for (const auto& row : Rows("SELECT id, largeur, hauteur, epaisseur, hauteurPoteaux FROM T_DIMENSIONS")) {
            Dimensions size{std::stof(row[1]), std::stof(row[2]), std::stof(row[3])};
            if (!row[4].empty()) size.postHeight = std::stof(row[4]);
            products[row[0]].size = size;
        }
        for (const auto& row : Rows("SELECT DISTINCT modele FROM T_PRODUCTLINES")) products[row[0]].lined = true;
        for (auto& [keyword, product] : products) product.keyword = keyword;
        return products;
    }

    TestSupport::TempDir dir;
    Engine::SqliteConnection connection;
    std::string error;
};

DemoCatalogue& Catalogue() {
    static DemoCatalogue catalogue;
    return catalogue;
}

// The post a snapped section or a gate stands by, and what gives the product's thickness.
SceneObject* Post(const Product& product) {
    for (const char* code : {"PoteauG", "CLMg", "BVMg", "GCMg"})
        if (SceneObject* post = product.parameters.objects.GetByID(code).Get()) return post;
    return nullptr;
}

class CatalogueAgreementTest : public TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        ASSERT_EQ(Catalogue().error, "");
        products = Catalogue().Products();
        ASSERT_GE(products.size(), 15u) << "the catalogue's products could not be read";
    }

    std::map<std::string, CatalogueProduct> products;
};

TEST_F(CatalogueAgreementTest, EveryCataloguedProductHasItsTemplateAtItsSizes) {
    for (const auto& [keyword, entry] : products) {
        SCOPED_TRACE(keyword);
        ASSERT_FALSE(entry.type.empty()) << "T_3D row without T_INDEX row";
        ASSERT_FALSE(entry.templatePath.empty()) << "no T_3D row";
        ASSERT_TRUE(entry.size) << "no T_DIMENSIONS row";
        EXPECT_FALSE(entry.position.empty()) << "a product the menu offers must load its content";
        SceneObject* root = Configuration::TemplateLoader::Instantiate("3D/" + entry.templatePath);
        ASSERT_NE(root, nullptr) << "3D/" << entry.templatePath;
        const Product* product = root->GetComponent<Product>();
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->parameters.strings.GetByID("$model"), keyword);
        EXPECT_EQ(product->parameters.strings.GetByID("$type"), entry.type);
        EXPECT_NEAR(product->parameters.floats.GetByID("$width"), entry.size->width, 1e-4f);
        EXPECT_NEAR(product->parameters.floats.GetByID("$height"), entry.size->height, 1e-4f);

        const std::string type = product->parameters.strings.GetByID("$type");
        if (SceneObject* post = Post(*product)) {
            EXPECT_NEAR(SizeTools::GetSize(post, false).y, entry.size->postHeight, 1e-4f) << "post height";
            EXPECT_NEAR(SizeTools::GetSize(post, false).x, entry.size->thickness, 1e-4f) << "post section";
        } else if (type == "Maconnerie") {
            EXPECT_NEAR(SizeTools::GetSize(product->parameters.objects.GetByID("MurCorps").Get(), false).z, entry.size->thickness, 1e-4f);
            EXPECT_LT(entry.size->postHeight, 0.0f);
        } else {
            // Shutters: the leaves' thickness.
            const std::string stile = product->GetConfigPrefixes().front() + "Mp";
            EXPECT_NEAR(SizeTools::GetSize(product->parameters.objects.GetByID(stile).Get(), false).z, entry.size->thickness, 1e-4f);
        }
    }
}

// The other way round: a template the generator makes but no catalogue row names could never be
// shown, so every product template has its T_3D row, its product lines and its menu-bar button.
TEST_F(CatalogueAgreementTest, EveryGeneratedTemplateIsCataloguedAndOffered) {
    std::map<std::string, std::string> byTemplate;
    for (const auto& [keyword, entry] : products) {
        if (entry.templatePath.empty()) continue;
        EXPECT_TRUE(byTemplate.emplace("3D/" + entry.templatePath, keyword).second) << entry.templatePath << " is catalogued twice";
    }
    std::set<std::string> buttons;
    for (const auto& row : Catalogue().Rows("SELECT keyword FROM T_UI WHERE action = 'INSTANTIATE'")) buttons.insert(row[0]);
    const std::vector<std::string> generated = ProductTemplatePaths();
    ASSERT_GE(generated.size(), 17u);
    for (const std::string& path : generated) {
        SCOPED_TRACE(path);
        const auto it = byTemplate.find(path);
        ASSERT_NE(it, byTemplate.end()) << "no T_3D row names this template";
        const CatalogueProduct& entry = products.at(it->second);
        EXPECT_FALSE(entry.type.empty()) << it->second << " has no T_INDEX row";
        EXPECT_TRUE(entry.lined) << it->second << " has no product line";
        EXPECT_TRUE(buttons.count("id_" + it->second)) << it->second << " has no product button";
    }
    EXPECT_EQ(byTemplate.size(), generated.size()) << "every catalogued template is generated";
}

// Both sliding gates, with and without the shared stile, are listed under their type's button.
TEST_F(CatalogueAgreementTest, TheTypeButtonListsEveryProductOfItsType) {
    std::map<std::string, std::set<std::string>> byType;
    for (const auto& [keyword, entry] : products) byType[entry.type].insert(keyword);
    for (const auto& [type, keywords] : byType) {
        SCOPED_TRACE(type);
        const auto action = Catalogue().Rows("SELECT action FROM T_UI WHERE keyword = '" + type + "'");
        ASSERT_EQ(action.size(), 1u);
        std::set<std::string> listed;
        for (const auto& row : Catalogue().Rows(action[0][0])) listed.insert(row[0]);
        EXPECT_EQ(listed, keywords);
    }
    EXPECT_EQ(byType["PortailCoulissant"], (std::set<std::string>{"CoulissantLames", "CoulissantLisse"}));
}

// ---- Material groups ----

std::vector<std::string> Split(const std::string& text, char separator, bool dropEmpty) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!dropEmpty || !piece.empty()) pieces.push_back(std::move(piece));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return pieces;
}

std::string TrimSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The options of a product-line cell: cut at ",", trimmed, a T_GROUPS name standing for its members.
std::vector<std::string> Options(const std::string& cell) {
    std::vector<std::string> options;
    for (const std::string& listed : Split(cell, ',', false)) {
        const std::string value = TrimSpaces(listed);
        if (value.empty()) continue;
        const auto members = Catalogue().Rows("SELECT ref FROM T_GROUPS WHERE grp is '" + value + "'");
        if (members.empty()) options.push_back(value);
        for (const auto& member : members) options.push_back(member[0]);
    }
    return options;
}

std::string Joined(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

// The names once each, in the order they first come.
std::vector<std::string> Distinct(const std::vector<std::string>& names) {
    std::vector<std::string> distinct;
    for (const std::string& name : names)
        if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) distinct.push_back(name);
    return distinct;
}

// The T_MATERIALS test, one pattern per line: a pattern passes a name holding every one of its
// "*"-separated fragments, anywhere, case kept ("volet*barre" passes "cadre_volet_barre"); a
// pattern of stars only passes every name, and so does an empty list. Nothing is left out for a
// leading "£" or a trailing "$".
bool GroupPasses(const std::vector<std::string>& patterns, const std::string& name) {
    if (patterns.empty()) return true;
    for (const std::string& pattern : patterns) {
        bool holdsAll = true;
        for (const std::string& fragment : Split(pattern, '*', true)) holdsAll = holdsAll && name.find(fragment) != std::string::npos;
        if (holdsAll) return true;
    }
    return false;
}

// What the T_3D methods look through: the shared materials of the renderers that are active in the
// loaded content (the template objects kept inactive do not count).
void ActiveMaterialNames(const SceneObject* object, std::vector<std::string>& names) {
    if (!object->activeInHierarchy()) return;
    for (const auto* renderer : object->GetComponents<Engine::MeshRendererComponent>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        for (const auto& material : renderer->GetSharedMaterials())
            if (material) names.push_back(material->name);
    }
    for (int i = 0; i < object->GetChildCount(); ++i) ActiveMaterialNames(object->GetChild(i), names);
}

// What a selection looks through: the materials of every renderer below the object, inactive ones
// included (a freshly loaded template's materials carry the designer names).
void AllMaterialNames(const SceneObject* object, std::vector<std::string>& names) {
    for (const auto* renderer : object->GetComponents<Engine::MeshRendererComponent>())
        for (const auto& material : renderer->GetSharedMaterials())
            if (material) names.push_back(material->name);
    for (int i = 0; i < object->GetChildCount(); ++i) AllMaterialNames(object->GetChild(i), names);
}

// The selections' material test: star patterns ("tole_ext*" starts with, "*$" ends with, no star
// the exact name), alternatives joined by "|" in the search, one pattern for the exclusion.
bool SelectionPasses(const std::string& name, const std::string& search, const std::string& exclusion) {
    std::string value;
    const StringTools::StringTest excluded = StringTools::GetStringTest(exclusion, value);
    if (excluded != StringTools::StringTest::None && StringTools::TestString(name, excluded, value)) return false;
    const std::vector<std::string> alternatives = Split(search, '|', false);
    if (alternatives.size() == 1 && StringTools::GetStringTest(alternatives[0], value) == StringTools::StringTest::None) return true;
    for (const std::string& alternative : alternatives) {
        const StringTools::StringTest test = StringTools::GetStringTest(alternative, value);
        if (test != StringTools::StringTest::None && StringTools::TestString(name, test, value)) return true;
    }
    return false;
}

// What one option of a product-line column paints: a group of materials and the objects whose
// hierarchies it is looked for in. Colours go to the whole product except hardware; a sheet type
// to the sheet elements that accept its token; panels to the panel elements; any other column
// (the strips between panels) to the sheets tagged with the column or with the option's token.
struct SelectionTarget {
    std::string group;
    std::string exclusion = "£";
    bool wholeProduct = false;
    std::vector<std::string> elements;  // ids of the product's element descriptions
};

SelectionTarget TargetOf(const Product& product, const std::string& column, const std::string& option) {
    const auto& strings = product.parameters.strings;
    const std::string token = option.substr(0, option.find('_'));
    SelectionTarget target;
    Quorvel::DynamicParameters::StringParameters found;
    if (column == "coloris") {
        target.group = "*";
        target.exclusion = "*$";
        target.wholeProduct = true;
        return target;
    }
    if (column == "toles") {
        static const std::map<std::string, std::string> groups = {
            {"tal", "tole_centrale*"}, {"taa", "tole_ext*"}, {"tap", "tole_centrale*"}, {"tp", "tole_ext*"}, {"v", "tole_centrale*"}};
        const auto group = groups.find(token);
        target.group = group == groups.end() ? "tole_ext*" : group->second;
        found = strings.SearchParameterValuesFor("*@Tole*");
        found.CopyFrom(strings.SearchParameterValuesFor("*@PanneauDeco*"));
        for (std::size_t i = 0; i < found.GetIDList().size(); ++i) {
            // A sheet that lists the tokens it accepts takes only those.
            bool accepts = true;
            for (const std::string& piece : Split(found.GetValuesList()[i], '|', false)) {
                if (!piece.starts_with("Type@Tole")) continue;
                accepts = piece.find(':') == std::string::npos || piece.find(":" + token) != std::string::npos;
                break;
            }
            if (accepts) target.elements.push_back(found.GetIDList()[i]);
        }
        return target;
    }
    if (column == "lames") {
        target.group = "pan*";
        found = strings.SearchParameterValuesFor("*|Type@Panneau*");
        found.CopyFrom(strings.SearchParameterValuesFor("*|Panneau*"));
        target.elements = found.GetIDList();
        return target;
    }
    target.group = token == "bois" ? "tole_ext*|tole_int*" : "tole_centrale*";
    const Quorvel::DynamicParameters::StringParameters sheets = strings.SearchParameterValuesFor("*|Type@Tole*");
    for (std::size_t i = 0; i < sheets.GetIDList().size(); ++i) {
        const std::string& description = sheets.GetValuesList()[i];
        if (description.find(":" + column) != std::string::npos || (!token.empty() && description.find(":" + token) != std::string::npos))
            target.elements.push_back(sheets.GetIDList()[i]);
    }
    return target;
}

// The two name tests above, on names the templates use: the catalogue's fragments anywhere in a
// name, hardware and locked names included; the selections' star patterns, hardware left out of
// colours and a locked name out of every group.
TEST(MaterialGroupRules, MatchNamesAsTheAppDoes) {
    struct GroupCase {
        std::vector<std::string> patterns;
        std::string name;
        bool passes;
    };
    const std::vector<GroupCase> groups = {
        {{"volet*barre"}, "cadre_volet_barre", true}, {{"barre*volet"}, "cadre_volet_barre", true},
        {{"lance*pointe"}, "lance", false},         {{"rail", "roulette"}, "roulette$", true},
        {{"enduit"}, "chaperon", false},            {{"*"}, "£joint", true},
        {{}, "gond$", true},                        {{"Cadre"}, "cadre_montant", false},
    };
    for (const GroupCase& c : groups) EXPECT_EQ(GroupPasses(c.patterns, c.name), c.passes) << Joined(c.patterns, ",") << " / " << c.name;
    struct SelectionCase {
        std::string search, exclusion, name;
        bool passes;
    };
    const std::vector<SelectionCase> selections = {
        {"tole_ext*|tole_int*", "£", "tole_int", true}, {"tole_ext*|tole_int*", "£", "tole_centrale", false},
        {"tole_centrale*", "£", "tole_centrale_vitrage", true}, {"tole_centrale*", "£", "£tole_centrale", false},
        {"pan*", "£", "cadre_pan", false},               {"*", "*$", "gond$", false},
        {"*", "*$", "poteau", true},                     {"*", "£", "£", false},
    };
    for (const SelectionCase& c : selections)
        EXPECT_EQ(SelectionPasses(c.name, c.search, c.exclusion), c.passes) << c.search << " except " << c.exclusion << " / " << c.name;
}

// Every group a catalogue row names for a product must reach one of its materials: a light map, a
// colour or an option that reaches none is offered and silently does nothing.
TEST_F(CatalogueAgreementTest, EveryMaterialGroupTheCatalogueNamesSelectsAMaterialOfItsTemplate) {
    std::map<std::string, std::vector<std::string>> patternsByRef;
    std::map<std::string, std::string> refById;
    for (const auto& row : Catalogue().Rows("SELECT id, ref, materials FROM T_MATERIALS")) {
        patternsByRef[row[1]] = Split(row[2], '\n', true);
        refById[row[0]] = row[1];
    }
    ASSERT_TRUE(patternsByRef.count("LM"));
    // The columns of a product line that name options, all but the line's identity and its forms
    // (which reshape, and paint nothing).
    std::vector<std::string> optionColumns;
    for (const auto& column : Catalogue().Rows("PRAGMA table_info(T_PRODUCTLINES)"))
        if (!std::set<std::string>{"type", "gamme", "modele", "formes"}.count(column[1])) optionColumns.push_back(column[1]);
    ASSERT_TRUE(std::set<std::string>(optionColumns.begin(), optionColumns.end()).count("entreLames")) << "the option columns could not be read";

    int groupsChecked = 0;
    for (const auto& [keyword, entry] : products) {
        if (entry.templatePath.empty()) continue;
        SCOPED_TRACE(keyword);
        SceneObject* root = Configuration::TemplateLoader::Instantiate("3D/" + entry.templatePath);
        ASSERT_NE(root, nullptr) << "3D/" << entry.templatePath;
        const Product* product = root->GetComponent<Product>();
        ASSERT_NE(product, nullptr);
        const std::string where = keyword + " (3D/" + entry.templatePath + "): ";

        std::vector<std::string> loaded;
        ActiveMaterialNames(root, loaded);
        ASSERT_FALSE(loaded.empty());
        const auto expectGroup = [&](const std::string& row, const std::string& ref) {
            ++groupsChecked;
            const auto patterns = patternsByRef.find(ref);
            if (patterns == patternsByRef.end()) {
                ADD_FAILURE() << where << row << " names the group \"" << ref << "\", which has no T_MATERIALS row";
                return;
            }
            for (const std::string& name : loaded)
                if (GroupPasses(patterns->second, name)) return;
            ADD_FAILURE() << where << row << " names the group \"" << ref << "\" (" << Joined(patterns->second, ", ")
                          << "), which selects none of the materials " << Joined(Distinct(loaded), ", ");
        };
        const auto content = Catalogue().Rows("SELECT methods, maxMatID FROM T_3D WHERE id = '" + keyword + "'");
        ASSERT_EQ(content.size(), 1u);
        for (const std::string& line : Split(content[0][0], '\n', true)) {
            std::vector<std::string> pieces;
            for (const std::string& part : Split(line, '(', true))
                for (const std::string& piece : Split(part, ')', true)) pieces.push_back(piece);
            const std::string row = "T_3D.methods \"" + line + "\"";
            if (pieces[0] == "SETLM") {
                expectGroup(row, "LM");
            } else if (pieces[0] == "SETCUSTOMIZABLEZONES" && pieces.size() > 1) {
                for (const std::string& ref : Split(pieces[1], ',', true)) expectGroup(row, ref);
            } else if (pieces[0] == "SETCOLOR" && pieces.size() == 2) {
                const std::vector<std::string> parts = Split(pieces[1], '=', true);
                if (parts.size() != 2) continue;
                for (const std::string& ref : Split(parts[0], ',', true)) expectGroup(row, ref);
            }
        }
        // The highest row that belongs to the product is one of its groups too.
        const auto last = refById.find(content[0][1]);
        if (last == refById.end()) ADD_FAILURE() << where << "T_3D.maxMatID " << content[0][1] << " is no T_MATERIALS row";
        else expectGroup("T_3D.maxMatID " + content[0][1], last->second);

        // Product lines: every option of every option column, groups of options expanded.
        for (const auto& line : Catalogue().Rows("SELECT rowid, " + Joined(optionColumns, ", ") + " FROM T_PRODUCTLINES WHERE modele = '" + keyword + "'")) {
            std::set<std::string> reported;  // one message per cell and target
            for (std::size_t c = 0; c < optionColumns.size(); ++c) {
                const std::string row = "T_PRODUCTLINES row " + line[0] + ", " + optionColumns[c];
                for (const std::string& option : Options(line[c + 1])) {
                    ++groupsChecked;
                    const SelectionTarget target = TargetOf(*product, optionColumns[c], option);
                    std::vector<std::string> names;
                    if (target.wholeProduct) AllMaterialNames(root, names);
                    for (const std::string& id : target.elements)
                        if (SceneObject* element = Quorvel::Tools::ObjectTools::FindObjectInChildren(id, root)) AllMaterialNames(element, names);
                    if (std::any_of(names.begin(), names.end(), [&](const std::string& name) { return SelectionPasses(name, target.group, target.exclusion); }))
                        continue;
                    const std::string on = target.wholeProduct ? "the whole product"
                                           : target.elements.empty() ? "no element"
                                                                     : "the elements " + Joined(target.elements, ", ");
                    if (!reported.insert(row + "|" + target.group + "|" + on).second) continue;
                    ADD_FAILURE() << where << row << " \"" << option << "\" names the group \"" << target.group << "\" (except \""
                                  << target.exclusion << "\") on " << on
                                  << (names.empty() ? std::string() : ", which selects none of their materials " + Joined(Distinct(names), ", "));
                }
            }
        }
    }
    EXPECT_GT(groupsChecked, 100) << "the catalogue's groups could not be read";
}

// A part's finish when loaded is one the catalogue has a texture row for and offers for that
// product, so the product first shown is one the menu can configure back.
TEST_F(CatalogueAgreementTest, EveryFinishWornAtLoadIsATextureRowTheProductLineOffers) {
    std::set<std::string> rows;
    for (const auto& row : Catalogue().Rows("SELECT ref FROM T_TEXTURES")) rows.insert(row[0]);
    int finishes = 0;
    for (const auto& [keyword, entry] : products) {
        if (entry.templatePath.empty()) continue;
        SCOPED_TRACE(keyword);
        SceneObject* root = Configuration::TemplateLoader::Instantiate("3D/" + entry.templatePath);
        ASSERT_NE(root, nullptr) << "3D/" << entry.templatePath;
        std::set<std::string> offered;
        for (const auto& line : Catalogue().Rows("SELECT coloris, toles, lames, entreLames FROM T_PRODUCTLINES WHERE modele = '" + keyword + "'"))
            for (const std::string& cell : line)
                for (const std::string& option : Options(cell)) offered.insert(option);
        for (const auto* finish : root->GetComponentsInChildren<Configuration::DefaultFinish>(true)) {
            ++finishes;
            EXPECT_TRUE(rows.count(finish->ref)) << finish->GetObject()->name << " wears \"" << finish->ref << "\", which has no T_TEXTURES row";
            EXPECT_TRUE(offered.count(finish->ref)) << finish->GetObject()->name << " wears \"" << finish->ref
                                                    << "\", which the product line does not offer";
        }
    }
    EXPECT_GT(finishes, 0) << "no template wears a finish: the walls and the slatted products should";
}

// A chosen colour goes to the detail slot and is multiplied by the material's own tint: on the
// zones the colour buttons paint, a part tinted dark by its template would show every colour
// nearly black. Such a part needs a default colour from the catalogue (SETCOLOR, which lifts the
// tint); the skins kept invisible until a pattern is put on them do not count.
TEST_F(CatalogueAgreementTest, ColourButtonsShowOnEveryPartOfTheirZones) {
    std::map<std::string, std::vector<std::string>> patternsByRef;
    for (const auto& row : Catalogue().Rows("SELECT ref, materials FROM T_MATERIALS")) patternsByRef[row[0]] = Split(row[1], '\n', true);
    constexpr float kDarkest = 0.5f;
    int zonedParts = 0;
    for (const auto& [keyword, entry] : products) {
        if (entry.templatePath.empty()) continue;
        SCOPED_TRACE(keyword);
        SceneObject* root = Configuration::TemplateLoader::Instantiate("3D/" + entry.templatePath);
        ASSERT_NE(root, nullptr) << "3D/" << entry.templatePath;
        std::vector<std::string> zones, coloured;
        const auto content = Catalogue().Rows("SELECT methods FROM T_3D WHERE id = '" + keyword + "'");
        ASSERT_EQ(content.size(), 1u);
        for (const std::string& line : Split(content[0][0], '\n', true)) {
            std::vector<std::string> pieces;
            for (const std::string& part : Split(line, '(', true))
                for (const std::string& piece : Split(part, ')', true)) pieces.push_back(piece);
            if (pieces.size() != 2) continue;
            if (pieces[0] == "SETCUSTOMIZABLEZONES") {
                for (const std::string& ref : Split(pieces[1], ',', true)) zones.push_back(ref);
            } else if (pieces[0] == "SETCOLOR") {
                const std::vector<std::string> parts = Split(pieces[1], '=', true);
                if (parts.size() == 2)
                    for (const std::string& ref : Split(parts[0], ',', true)) coloured.push_back(ref);
            }
        }
        const auto inGroups = [&](const std::vector<std::string>& refs, const std::string& name) {
            return std::any_of(refs.begin(), refs.end(), [&](const std::string& ref) {
                const auto patterns = patternsByRef.find(ref);
                return patterns != patternsByRef.end() && GroupPasses(patterns->second, name);
            });
        };
        std::set<std::string> reported;
        for (const auto* renderer : root->GetComponentsInChildren<Engine::MeshRendererComponent>(false))
            for (const auto& material : renderer->GetSharedMaterials()) {
                if (!material || !inGroups(zones, material->name)) continue;
                ++zonedParts;
                const Engine::Color tint = material->GetColor();
                if (tint.a == 0.0f || inGroups(coloured, material->name)) continue;
                if (std::min({tint.r, tint.g, tint.b}) >= kDarkest) continue;
                if (reported.insert(material->name).second)
                    ADD_FAILURE() << material->name << " is painted by the colour buttons but tinted " << tint.r << ", " << tint.g << ", "
                                  << tint.b << " and given no default colour";
            }
    }
    EXPECT_GT(zonedParts, 0);
}

// A light map darkens the middle of the front only where two leaves meet there: a single
// railing section or a pedestrian gate shows no seam down its middle.
TEST_F(CatalogueAgreementTest, LightMapsDarkenTheMiddleOnlyWhereTwoLeavesMeet) {
    std::ifstream file(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets" / "textures" / "lightmaps.json");
    const nlohmann::json maps = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(maps.is_object() && maps.contains("images")) << "lightmaps.json cannot be read";
    int checked = 0;
    for (const auto& image : maps["images"]) {
        const std::string path = image.value("path", "");
        const std::string keyword = path.substr(path.find('/') + 1, path.rfind("_LM") - path.find('/') - 1);
        const auto entry = products.find(keyword);
        if (entry == products.end() || entry->second.templatePath.empty()) continue;
        SCOPED_TRACE(keyword);
        SceneObject* root = Configuration::TemplateLoader::Instantiate("3D/" + entry->second.templatePath);
        ASSERT_NE(root, nullptr);
        using Quorvel::Tools::ObjectTools;
        const bool pair = ObjectTools::FindObjectInChildren("pivotG", root) && ObjectTools::FindObjectInChildren("pivotD", root);
        EXPECT_EQ(image.value("divisions", 0), pair ? 1 : 0) << path;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no light map names a catalogued product";
}

}  // namespace
