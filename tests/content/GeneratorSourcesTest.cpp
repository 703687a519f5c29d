// Generations of small source trees: broken sources stop the generation with an error that
// names the source and leave nothing written; a repeated generation rewrites nothing and a file
// no longer described disappears from the output folder.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "content/ContentGenerator.h"
#include "platform/resources/Archive.h"

namespace {

using ContentTests::Generate;
using TestSupport::WriteTextFile;

// A minimal source tree: one table, one script, two pictures and the configuration records.
void WriteSources(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "catalogue/content");
    std::filesystem::create_directories(root / "textures");
    std::filesystem::create_directories(root / "config");
    WriteTextFile(root / "catalogue/schema.sql", "CREATE TABLE T_A (id TEXT, v TEXT);\n");
    WriteTextFile(root / "catalogue/content/10_rows.sql", "-- rows\nINSERT INTO T_A (id, v) VALUES ('a', 'l''arc');\n");
    WriteTextFile(root / "textures/one.json",
                  R"({ "images": [ { "path": "UI/app_icon", "kind": "solid", "size": 4, "color": [1, 2, 3] },
                                   { "path": "textures/x", "kind": "solid", "size": [4, 2], "color": [9, 9, 9] },
                                   { "path": "textures/y", "kind": "grain", "size": 8 } ] })");
    WriteTextFile(root / "config/AppCfg.json", R"({ "appIcon": "UI/app_icon", "bundleVersion": "@VERSION@" })");
    WriteTextFile(root / "config/AppGallery.json", R"({ "galleryItems": [ "textures/x" ] })");
}

struct BrokenSource {
    const char* name;
    const char* file;     // relative to the source root
    const char* content;  // written over (or beside) the minimal sources
    const char* message;  // part of the error
};

class BrokenSourceTest : public testing::TestWithParam<BrokenSource> {};

TEST_P(BrokenSourceTest, StopsWithAnErrorNamingTheSourceAndWritesNothing) {
    const BrokenSource& broken = GetParam();
    TestSupport::TempDir sources;
    WriteSources(sources.Path());
    WriteTextFile(sources / broken.file, broken.content);
    const auto generation = Generate(sources.Path(), "1.2.3");
    ASSERT_FALSE(generation->report.Succeeded());
    ASSERT_EQ(generation->report.errors.size(), 1u);
    EXPECT_NE(generation->report.errors[0].find(broken.message), std::string::npos) << generation->report.errors[0];
    EXPECT_FALSE(std::filesystem::exists(generation->folder));
    EXPECT_FALSE(std::filesystem::exists(generation->archive));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BrokenSourceTest,
    testing::Values(
        BrokenSource{"SqlSyntax", "catalogue/content/20_bad.sql", "INSERT INTO T_A (id) VALUES ('b';\n", "20_bad.sql:1:"},
        BrokenSource{"SqlLineAfterComments", "catalogue/content/20_bad.sql", "-- a comment\n\nINSERT INTO T_NONE VALUES (1);\n",
                     "20_bad.sql:3: no such table: T_NONE"},
        BrokenSource{"TableOutsideTheSchema", "catalogue/content/20_bad.sql", "CREATE TABLE T_B (x TEXT);\n", "table T_B"},
        BrokenSource{"SchemaError", "catalogue/schema.sql", "CREATE TABLE T_A (id TEXT,);\n", "schema.sql:1:"},
        BrokenSource{"JsonSyntax", "textures/two.json", R"({ "images": [ )", "two.json"},
        BrokenSource{"UnknownMember", "textures/two.json", R"({ "pictures": [] })", "unknown member \"pictures\""},
        BrokenSource{"UnknownKind", "textures/two.json", R"({ "images": [ { "path": "a", "kind": "plaid" } ] })", "unknown kind \"plaid\""},
        BrokenSource{"MisspeltSetting", "textures/two.json", R"({ "images": [ { "path": "a", "kind": "solid", "colour": [1, 2, 3] } ] })",
                     "unknown setting \"colour\""},
        BrokenSource{"SettingOfTheWrongKind", "textures/two.json", R"({ "images": [ { "path": "a", "kind": "solid", "color": "red" } ] })",
                     "setting \"color\""},
        BrokenSource{"UnknownProfile", "textures/two.json", R"({ "images": [ { "path": "a", "kind": "profileNormal", "profile": "wavy" } ] })",
                     "setting \"profile\""},
        BrokenSource{"ColourOutOfRange", "textures/two.json", R"({ "images": [ { "path": "a", "kind": "solid", "color": [1, 2, 300] } ] })",
                     "setting \"color\""},
        BrokenSource{"PathTwice", "textures/two.json", R"({ "images": [ { "path": "textures/x", "kind": "solid" } ] })", "described twice"},
        BrokenSource{"PathClimbingOut", "textures/two.json", R"({ "images": [ { "path": "../x", "kind": "solid" } ] })", "plain relative path"},
        BrokenSource{"SizeOutOfRange", "textures/two.json", R"({ "images": [ { "path": "a", "kind": "solid", "size": 0 } ] })", "size"},
        BrokenSource{"SwatchOfNothing", "textures/two.json", R"({ "coloris": [ { "ref": "a", "swatch": true } ],
                                                                   "images": [ { "path": "UI/s", "kind": "swatch", "source": "coloris/none" } ] })",
                     "coloris/none"},
        BrokenSource{"GalleryPictureMissing", "config/AppGallery.json", R"({ "galleryItems": [ "UI/none" ] })", "UI/none"},
        BrokenSource{"IconMissing", "config/AppCfg.json", R"({ "appIcon": "UI/none" })", "\"appIcon\""},
        BrokenSource{"RecordNotAnObject", "config/AppCfg.json", "[]", "AppCfg.json"}),
    [](const testing::TestParamInfo<BrokenSource>& info) { return std::string(info.param.name); });

TEST(GeneratorSourcesTest, MissingFoldersAndVersionAreReported) {
    TestSupport::TempDir empty;
    EXPECT_FALSE(Generate(empty / "none", "1.0.0")->report.Succeeded());
    TestSupport::TempDir sources;
    WriteSources(sources.Path());
    const auto noVersion = Generate(sources.Path(), "");
    ASSERT_FALSE(noVersion->report.Succeeded());
    EXPECT_NE(noVersion->report.errors[0].find("version"), std::string::npos);
}

TEST(GeneratorSourcesTest, RepeatedGenerationRewritesNothingAndDropsWhatIsNoLongerDescribed) {
    TestSupport::TempDir sources;
    WriteSources(sources.Path());
    TestSupport::TempDir output;
    const auto stamp = output / "content.stamp";

    // A generation of its own to compare with.
    const auto first = Generate(sources.Path(), "1.2.3");
    ASSERT_TRUE(first->report.Succeeded()) << first->report.Summary();
    Quorvel::Content::GeneratorSettings settings;
    settings.sourceRoot = sources.Path();
    settings.outputRoot = output / "assets";
    settings.version = "1.2.3";
    settings.stampPath = stamp;
    const auto written = Quorvel::Content::ContentGenerator(settings).Run();
    ASSERT_TRUE(written.Succeeded()) << written.Summary();
    EXPECT_EQ(written.filesWritten, written.files);
    EXPECT_EQ(ContentTests::ReadTree(output / "assets"), ContentTests::ReadTree(first->folder));
    EXPECT_NE(TestSupport::ReadTextFile(output / "assets/Resources/AppCfg.json").find("\"1.2.3\""), std::string::npos);

    const auto again = Quorvel::Content::ContentGenerator(settings).Run();
    ASSERT_TRUE(again.Succeeded());
    EXPECT_EQ(again.filesWritten, 0u);
    EXPECT_EQ(again.filesRemoved, 0u);

    WriteTextFile(sources / "textures/one.json",
                  R"({ "images": [ { "path": "UI/app_icon", "kind": "solid", "size": 4, "color": [1, 2, 3] },
                                   { "path": "textures/x", "kind": "solid", "size": [4, 2], "color": [9, 9, 9] } ] })");
    const auto fewer = Quorvel::Content::ContentGenerator(settings).Run();
    ASSERT_TRUE(fewer.Succeeded());
    EXPECT_EQ(fewer.filesRemoved, 1u);
    EXPECT_FALSE(std::filesystem::exists(output / "assets/Resources/textures/y.png"));
    EXPECT_TRUE(std::filesystem::exists(output / "assets/Resources/textures/x.png"));
    // Only the manifest changed (it counts the files).
    EXPECT_EQ(fewer.filesWritten, 1u);
}

TEST(GeneratorSourcesTest, ArchiveHoldsWhatOtherStepsWroteIntoTheFolder) {
    TestSupport::TempDir sources;
    WriteSources(sources.Path());
    TestSupport::TempDir output;
    std::filesystem::create_directories(output / "assets/Resources/3D/Portail");
    WriteTextFile(output / "assets/Resources/3D/Portail/Demo.gltf", "{\"asset\": {}}");
    WriteTextFile(output / "assets/Resources/3D/Portail/.Demo.gltf.tmp-1", "unfinished");
    Quorvel::Content::GeneratorSettings settings;
    settings.sourceRoot = sources.Path();
    settings.outputRoot = output / "assets";
    settings.archivePath = output / "assets.zip";
    settings.version = "1.2.3";
    settings.stampPath = output / "content.stamp";
    const auto report = Quorvel::Content::ContentGenerator(settings).Run();
    ASSERT_TRUE(report.Succeeded()) << report.Summary();
    EXPECT_EQ(report.archivedFiles, report.files + 1);
    EXPECT_TRUE(std::filesystem::exists(output / "assets/Resources/3D/Portail/Demo.gltf")) << "files of other steps stay";
    std::string error;
    const auto archive = Engine::Archive::Open((output / "assets.zip").string(), &error);
    ASSERT_TRUE(archive) << error;
    EXPECT_TRUE(archive->Exists("Resources/3D/Portail/Demo.gltf"));
    EXPECT_FALSE(archive->Exists("Resources/3D/Portail/.Demo.gltf.tmp-1")) << "unfinished writes are left out";
    EXPECT_TRUE(archive->Exists("catalogue.db"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(archive->Read("Resources/3D/Portail/Demo.gltf", 1024, bytes, error)) << error;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{\"asset\": {}}");
    Engine::Archive::CloseAll();
}

}  // namespace
