// The templates against the catalogue's own rows (assets/catalogue/content/00_products.sql):
// every product the catalogue loads has its template, named by its keyword and built to the
// sizes of T_DIMENSIONS.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TemplateContent.h"
#include "geometry/SizeTools.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"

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
    std::string templatePath;
    std::string position;
    Dimensions size;
};

std::string Rows(const std::string& sql, const std::string& table) {
    const std::size_t start = sql.find("INSERT INTO " + table + " ");
    if (start == std::string::npos) return std::string();
    return sql.substr(start, sql.find(";\n", start) - start);
}

std::vector<CatalogueProduct> ReadCatalogue() {
    std::ifstream in(std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets" / "catalogue" / "content" / "00_products.sql");
    std::stringstream text;
    text << in.rdbuf();
    const std::string sql = text.str();
    std::map<std::string, Dimensions> sizes;
    const std::string dimensions = Rows(sql, "T_DIMENSIONS");
    const std::regex sizeRow(R"re(\('(\w+)',\s*'([0-9.]+)',\s*'([0-9.]+)',\s*'([0-9.]+)',\s*(NULL|'([0-9.]+)')\))re");
    for (std::sregex_iterator it(dimensions.begin(), dimensions.end(), sizeRow), end; it != end; ++it) {
        Dimensions size{std::stof((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4])};
        if ((*it)[6].matched) size.postHeight = std::stof((*it)[6]);
        sizes[(*it)[1]] = size;
    }
    std::vector<CatalogueProduct> products;
    const std::string contents = Rows(sql, "T_3D");
    const std::regex contentRow(R"re(\('(\w+)',\s*'([^']+)',\s*'([^']*)')re");
    for (std::sregex_iterator it(contents.begin(), contents.end(), contentRow), end; it != end; ++it)
        products.push_back({(*it)[1], (*it)[2], (*it)[3], sizes[(*it)[1]]});
    return products;
}

// The post a snapped section or a gate stands by, and what gives the product's thickness.
SceneObject* Post(const Product& product) {
    for (const char* code : {"PoteauG", "CLMg", "BVMg", "GCMg"})
        if (SceneObject* post = product.parameters.objects.GetByID(code).Get()) return post;
    return nullptr;
}

using CatalogueAgreementTest = TemplateFixture;

TEST_F(CatalogueAgreementTest, EveryLoadedProductHasItsTemplateAtItsSizes) {
    const std::vector<CatalogueProduct> products = ReadCatalogue();
    ASSERT_GE(products.size(), 15u) << "the catalogue's T_3D rows could not be read";
    for (const CatalogueProduct& entry : products) {
        SceneObject* root = Configuration::TemplateLoader::Instantiate("3D/" + entry.templatePath);
        ASSERT_NE(root, nullptr) << entry.keyword << ": 3D/" << entry.templatePath;
        const Product* product = root->GetComponent<Product>();
        ASSERT_NE(product, nullptr) << entry.keyword;
        EXPECT_EQ(product->parameters.strings.GetByID("$model"), entry.keyword);
        EXPECT_NEAR(product->parameters.floats.GetByID("$width"), entry.size.width, 1e-4f) << entry.keyword;
        EXPECT_NEAR(product->parameters.floats.GetByID("$height"), entry.size.height, 1e-4f) << entry.keyword;

        const std::string type = product->parameters.strings.GetByID("$type");
        if (SceneObject* post = Post(*product)) {
            EXPECT_NEAR(SizeTools::GetSize(post, false).y, entry.size.postHeight, 1e-4f) << entry.keyword << " post height";
            EXPECT_NEAR(SizeTools::GetSize(post, false).x, entry.size.thickness, 1e-4f) << entry.keyword << " post section";
        } else if (type == "Maconnerie") {
            EXPECT_NEAR(SizeTools::GetSize(product->parameters.objects.GetByID("MurCorps").Get(), false).z, entry.size.thickness, 1e-4f)
                << entry.keyword;
            EXPECT_LT(entry.size.postHeight, 0.0f) << entry.keyword;
        } else {
            // Shutters: the leaves' thickness.
            const std::string stile = product->GetConfigPrefixes().front() + "Mp";
            EXPECT_NEAR(SizeTools::GetSize(product->parameters.objects.GetByID(stile).Get(), false).z, entry.size.thickness, 1e-4f)
                << entry.keyword;
        }
    }
}

}  // namespace
