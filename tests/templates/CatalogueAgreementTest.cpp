// The templates against the demo catalogue, built from assets/catalogue/ as the content step
// builds it: every catalogued product has its template, named by its keyword and built to the
// sizes of T_DIMENSIONS, and every generated product template is catalogued and reachable from
// the menu bar.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TemplateContent.h"
#include "content/CatalogueBuilder.h"
#include "content/ContentGenerator.h"
#include "geometry/SizeTools.h"
#include "platform/database/SqliteConnection.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"
#include "support/TestSupport.h"

namespace {

using Configuration::Product;
using Engine::SceneObject;
using Quorvel::Tools::SizeTools;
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

}  // namespace
