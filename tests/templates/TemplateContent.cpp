#include "TemplateContent.h"

#include <memory>

#include "platform/resources/StorageRoots.h"
#include "product/TemplateLoader.h"
#include "support/TestSupport.h"

namespace TemplateTest {

namespace {

struct Content {
    Content() {
        auto generated = Quorvel::Templates::TemplateGenerator::Generate(ProductSources(), error);
        if (!generated) return;
        error = Quorvel::Templates::TemplateGenerator::WriteFolder(*generated, folder.Path(), folder / "listing.txt");
        output = std::make_unique<Quorvel::Templates::TemplateGenerator::Output>(std::move(*generated));
    }

    TestSupport::TempDir folder;
    std::string error;
    std::unique_ptr<Quorvel::Templates::TemplateGenerator::Output> output;
};

Content& Shared() {
    static Content content;
    return content;
}

}  // namespace

std::filesystem::path ProductSources() { return std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets" / "products"; }

const Quorvel::Templates::TemplateGenerator::Output& Generated() {
    static const Quorvel::Templates::TemplateGenerator::Output empty;
    Content& content = Shared();
    EXPECT_TRUE(content.error.empty()) << content.error;
    return content.output ? *content.output : empty;
}

const std::filesystem::path& AssetsRoot() { return Shared().folder.Path(); }

std::vector<std::string> ProductTemplatePaths() {
    std::vector<std::string> paths;
    const std::string prefix = "Resources/";
    const std::string extension(Configuration::TemplateLoader::kExtension);
    for (const auto& [relative, bytes] : Generated().files) {
        if (relative.rfind(prefix + "3D/", 0) != 0) continue;
        EXPECT_TRUE(relative.ends_with(extension)) << relative << " is not written with the template extension";
        paths.push_back(relative.substr(prefix.size(), relative.size() - prefix.size() - extension.size()));
    }
    return paths;
}

void TemplateFixture::SetUp() {
    Generated();
    Engine::StorageRoots::SetShippedAssetsRoot(AssetsRoot().string());
    Configuration::TemplateLoader::RegisterResourceExtensions();
}

}  // namespace TemplateTest
