// Whole generations of the project's sources: the same bytes every time, the archive holding
// the folder's files, and configuration files and pictures as their sources describe them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "content/TargetPages.h"
#include "platform/resources/Archive.h"
#include "platform/resources/ImageCodec.h"

namespace {

using ContentTests::Generation;
using ContentTests::ReadBytes;
using ContentTests::ReadTree;
using Json = nlohmann::json;

const Generation& Shared() {
    const Generation& generation = ContentTests::Shared();
    EXPECT_TRUE(generation.report.Succeeded()) << generation.report.Summary();
    return generation;
}

Json ReadJson(const std::filesystem::path& file) { return Json::parse(TestSupport::ReadTextFile(file)); }

TEST(GenerationTest, TwoGenerationsGiveTheSameBytes) {
    const Generation& first = Shared();
    const auto second = ContentTests::Generate(ContentTests::SourceRoot(), first.version);
    ASSERT_TRUE(second->report.Succeeded()) << second->report.Summary();
    const auto a = ReadTree(first.folder);
    const auto b = ReadTree(second->folder);
    ASSERT_TRUE(a.count("catalogue.db"));
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a) {
        const auto other = b.find(path);
        ASSERT_NE(other, b.end()) << path;
        EXPECT_TRUE(bytes == other->second) << path << " differs";
    }
    EXPECT_TRUE(ReadBytes(first.archive) == ReadBytes(second->archive)) << "the archives differ";
}

TEST(GenerationTest, ArchiveHoldsExactlyTheFolderFilesInPathOrder) {
    const Generation& generation = Shared();
    const auto folder = ReadTree(generation.folder);
    std::string error;
    const auto archive = Engine::Archive::Open(generation.archive.string(), &error);
    ASSERT_TRUE(archive) << error;
    std::vector<std::string> names;
    for (const Engine::ArchiveEntry& entry : archive->Entries()) {
        if (entry.isFolder) continue;
        names.push_back(entry.name);
        const auto file = folder.find(entry.name);
        ASSERT_NE(file, folder.end()) << entry.name << " is not in the folder";
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(archive->Read(entry.name, 64u << 20, bytes, error)) << error;
        EXPECT_TRUE(bytes == file->second) << entry.name << " differs from the folder's file";
    }
    EXPECT_EQ(names.size(), folder.size());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    Engine::Archive::CloseAll();
}

TEST(GenerationTest, ReportCountsWhatWasWritten) {
    const Generation& generation = Shared();
    const auto folder = ReadTree(generation.folder);
    std::size_t lightMaps = 0, sprites = 0, bytes = 0;
    for (const auto& [path, content] : folder) {
        bytes += content.size();
        if (path.rfind("Resources/LM/", 0) == 0) ++lightMaps;
        if (path.rfind("Resources/UI/", 0) == 0) ++sprites;
    }
    const auto& report = generation.report;
    EXPECT_EQ(report.files, folder.size());
    EXPECT_EQ(report.bytes, bytes);
    EXPECT_EQ(report.filesWritten, folder.size()) << "a first generation writes every file";
    EXPECT_EQ(report.lightMaps, lightMaps);
    EXPECT_EQ(report.sprites, sprites);
    EXPECT_EQ(1 + report.textures + report.lightMaps + report.sprites + report.configFiles + report.targetFiles, report.files);
    EXPECT_EQ(report.targetFiles, 2 + Quorvel::Content::TargetPages::PageNames().size());
}

TEST(GenerationTest, ConfigurationFilesCarryTheVersionAndNameGeneratedPictures) {
    const Generation& generation = Shared();
    const auto resources = generation.folder / "Resources";
    const std::string appText = TestSupport::ReadTextFile(resources / "AppCfg.json");
    EXPECT_EQ(appText.find("@VERSION@"), std::string::npos);
    const Json app = Json::parse(appText);
    EXPECT_EQ(app.at("bundleVersion"), generation.version);
    EXPECT_EQ(app.at("dbFile"), "catalogue.db");
    for (const char* picture : {"appIcon", "appSplash"}) {
        EXPECT_TRUE(ContentTests::HasPicture(generation.folder, app.at(picture).get<std::string>())) << picture;
    }
    EXPECT_TRUE(app.at("strings").is_object());

    const Json gallery = ReadJson(resources / "ui/AppGallery.json");
    ASSERT_FALSE(gallery.at("galleryItems").empty());
    for (const Json& item : gallery.at("galleryItems")) EXPECT_TRUE(ContentTests::HasPicture(generation.folder, item.get<std::string>())) << item;

    const Json manifest = ReadJson(resources / "build_manifest.json");
    EXPECT_EQ(manifest.at("version"), generation.version);
    EXPECT_EQ(manifest.at("files").get<std::size_t>() + 1, ReadTree(generation.folder).size());
}

TEST(GenerationTest, PicturesAndCatalogueAreThoseTheSourcesDescribe) {
    const Generation& generation = Shared();
    const auto& described = ContentTests::Described();
    ASSERT_EQ(described.error, "");
    EXPECT_TRUE(ReadBytes(generation.folder / "catalogue.db") == ReadBytes(described.catalogueFile));
    for (const auto& [path, size] : described.pictures) {
        SCOPED_TRACE(path);
        auto file = generation.folder / "Resources" / (path + ".png");
        if (!std::filesystem::exists(file)) file = generation.folder / "Resources" / (path + ".jpg");
        const auto decoded = Engine::ImageCodec::Decode(ReadBytes(file));
        ASSERT_TRUE(decoded.Succeeded()) << decoded.error;
        EXPECT_EQ(decoded.image.width, size.first);
        EXPECT_EQ(decoded.image.height, size.second);
    }
    // Plain colours are exactly their source values, so that swatches and 3D show the RAL shade.
    const Json coloris = ReadJson(ContentTests::SourceRoot() / "textures/coloris.json");
    std::size_t plain = 0;
    for (const Json& entry : coloris.at("coloris")) {
        if (entry.contains("kind")) continue;
        ++plain;
        const std::string ref = entry.at("ref");
        SCOPED_TRACE(ref);
        const auto decoded = Engine::ImageCodec::Decode(ReadBytes(generation.folder / "Resources/coloris" / (ref + ".png")));
        ASSERT_TRUE(decoded.Succeeded());
        const auto& pixels = decoded.image.pixels;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            ASSERT_EQ(pixels[i], entry.at("color")[0].get<int>());
            ASSERT_EQ(pixels[i + 1], entry.at("color")[1].get<int>());
            ASSERT_EQ(pixels[i + 2], entry.at("color")[2].get<int>());
            ASSERT_EQ(pixels[i + 3], 255);
        }
    }
    EXPECT_GT(plain, 0u);
}

}  // namespace
