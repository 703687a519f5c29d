#include <gtest/gtest.h>

#include "IoTestScene.h"
#include "platform/resources/StorageRoots.h"
#include "platform/resources/Fetcher.h"
#include "io/AppConfiguration.h"
#include "io/StreamingAssetsExtractor.h"
#include "platform/core/Log.h"
#include "platform/resources/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;

using Engine::Log::Level;
using Duo = StreamingAssetsExtractor::FilePathDuo;

class StreamingAssetsExtractorTest : public IoTest::IoTestScene {
protected:
    // An extractor that starts in the next frame.
    StreamingAssetsExtractor* AddExtractor(std::vector<Duo> files) {
        auto* extractor = runtime.CreateObject("extractor")->AddComponent<StreamingAssetsExtractor>();
        extractor->files = std::move(files);
        return extractor;
    }
};

TEST_F(StreamingAssetsExtractorTest, PathConstants) {
    const std::string shipped = ShippedRoot();
    const std::string data = PersistentRoot();
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {"<StreamingAssets>/db/a.db", shipped + "/db/a.db"},
        {"<PersistantAssets>/db/a.db", data + "/db/a.db"},
        {"<StreamingAssets>/<PersistantAssets>", shipped + "/" + data},
        {"<StreamingAssets><StreamingAssets>", shipped + shipped},
        {"/plain/path", "/plain/path"},
        {"<streamingassets>/x", "<streamingassets>/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(StreamingAssetsExtractor::ApplyPathConstants(c.path), c.expected) << c.path;
}

TEST_F(StreamingAssetsExtractorTest, FolderStructureOfTheDirectoryPart) {
    const fs::path file = temp / "one" / "two" / "file.db";
    StreamingAssetsExtractor::CheckFolderStructure(file.string());
    EXPECT_TRUE(fs::is_directory(temp / "one" / "two"));
    EXPECT_FALSE(fs::exists(file));
    StreamingAssetsExtractor::CheckFolderStructure((temp / "three//four/").string());
    EXPECT_TRUE(fs::is_directory(temp / "three" / "four"));
}

TEST_F(StreamingAssetsExtractorTest, ExtractsIntoThePersistentFolderWithPathConstants) {
    PutShipped("db/catalogue.db", "catalogue bytes \x01\x02");
    PutShipped("targets/set.xml", "<set/>");
    TestSupport::WriteTextFile(Persistent() / "db" / "catalogue.db", "old catalogue");
    AddExtractor({
        {"db", "<StreamingAssets>/db/catalogue.db", "<PersistantAssets>/db/catalogue.db"},
        {"set", "<StreamingAssets>/targets/set.xml", "<PersistantAssets>/ar/targets/set.xml"},
    });
    Engine::Log::Capture capture;
    runtime.Step(0.02f);  // start: folders made, downloads started
    EXPECT_TRUE(capture.Has(Level::Info, "STREAMINGASSETS EXTRACTION"));
    EXPECT_TRUE(capture.Has(Level::Info, "2"));
    EXPECT_TRUE(fs::is_directory(Persistent() / "ar" / "targets"));
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "db" / "catalogue.db"), "old catalogue");

    runtime.Step(0.02f);  // the bytes arrive and are written
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "db" / "catalogue.db"), "catalogue bytes \x01\x02");
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "ar" / "targets" / "set.xml"), "<set/>");
    EXPECT_TRUE(capture.Has(Level::Info, "Saving " + PersistentRoot() + "/db/catalogue.db"));
    // Nothing but the files themselves is left in their folders (no temporary files).
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Persistent() / "db")) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(StreamingAssetsExtractorTest, ExtractsFromAShippedArchive) {
    const std::string zip = (temp / "shipped.zip").string();
    ResourcesTest::WriteZip(zip, {{"db/catalogue.db", "zipped catalogue"}});
    Engine::StorageRoots::SetShippedAssetsRoot(zip);
    AddExtractor({{"db", "<StreamingAssets>/db//catalogue.db", "<PersistantAssets>/db/catalogue.db"}});
    Frames(2);
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "db" / "catalogue.db"), "zipped catalogue");
}

TEST_F(StreamingAssetsExtractorTest, AFailedDownloadLeavesTheDestinationAlone) {
    PutShipped("good.txt", "good");
    TestSupport::WriteTextFile(Persistent() / "kept.txt", "kept content");
    AddExtractor({
        {"missing", "<StreamingAssets>/missing.txt", "<PersistantAssets>/kept.txt"},
        {"good", "<StreamingAssets>/good.txt", "<PersistantAssets>/good.txt"},
    });
    Engine::Log::Capture capture;
    Frames(2);
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "kept.txt"), "kept content");
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "good.txt"), "good");
    EXPECT_EQ(capture.CountContaining(Level::Error, " : " + ShippedRoot() + "/missing.txt"), 1);
    EXPECT_FALSE(capture.Has(Level::Info, "Saving " + PersistentRoot() + "/kept.txt"));
}

TEST_F(StreamingAssetsExtractorTest, EntriesThatClimbOutOrLeaveLocalStorageAreRefused) {
    PutShipped("good.txt", "good");
    TestSupport::WriteTextFile(temp / "secret.txt", "secret");
    const std::string secret = (temp / "secret.txt").string();
    const std::vector<Duo> refused = {
        {"up", "<StreamingAssets>/good.txt", "<PersistantAssets>/../escaped.txt"},
        {"source up", "<StreamingAssets>/../secret.txt", "<PersistantAssets>/secret.txt"},
        {"web", "<StreamingAssets>/good.txt", "http://127.0.0.1:1/upload.txt"},
        {"archive", "<StreamingAssets>/good.txt", (temp / "pack.zip").string() + "!/x.txt"},
        // Copies read only from the shipped assets and write only into the data folder.
        {"absolute source", secret, "<PersistantAssets>/secret.txt"},
        {"absolute destination", "<StreamingAssets>/good.txt", (temp / "escaped.txt").string()},
        {"relative source", "good.txt", "<PersistantAssets>/secret.txt"},
        {"absolute after the root", "<StreamingAssets>/" + secret, "<PersistantAssets>/secret.txt"},
        {"beside the root", "<StreamingAssets>/good.txt", "<PersistantAssets>-escaped.txt"},
        {"drive letter", "<StreamingAssets>/good.txt", "<PersistantAssets>/C:/escaped.txt"},
        {"backslash root", "<StreamingAssets>/good.txt", "<PersistantAssets>/\\escaped.txt"},
        {"into the shipped assets", "<StreamingAssets>/good.txt", "<StreamingAssets>/escaped.txt"},
        {"second root", "<StreamingAssets>/good.txt", "<PersistantAssets>/<StreamingAssets>/escaped.txt"},
        {"NUL after ..", "<StreamingAssets>/good.txt", std::string("<PersistantAssets>/..\0/escaped.txt", 34)},
        {"root alone", "<StreamingAssets>/good.txt", "<PersistantAssets>/"},
    };
    for (const Duo& duo : refused) {
        Engine::Log::Capture capture;
        StreamingAssetsExtractor::CopyFiles({duo});
        Frames(2);
        EXPECT_EQ(capture.CountContaining(Level::Error, "refused"), 1) << duo.id;
        EXPECT_EQ(capture.CountContaining(Level::Info, "Saving "), 0) << duo.id;
    }
    EXPECT_FALSE(fs::exists(temp / "escaped.txt"));
    EXPECT_FALSE(fs::exists(Persistent() / "secret.txt"));
    EXPECT_FALSE(fs::exists(temp / "pack.zip!"));
    EXPECT_FALSE(fs::exists(temp / "data-escaped.txt"));
    EXPECT_FALSE(fs::exists(Shipped() / "escaped.txt"));
    // Saving directly is refused the same way.
    for (const std::string& path : {std::string("<PersistantAssets>/../escaped.txt"), (temp / "escaped.txt").string(),
                                    std::string("<StreamingAssets>/escaped.txt"), std::string("<PersistantAssets>-escaped.txt")}) {
        Engine::Log::Capture capture;
        EXPECT_FALSE(StreamingAssetsExtractor::SaveFile(path, {1, 2})) << path;
        EXPECT_EQ(capture.CountContaining(Level::Error, "refused: it must be a path inside <PersistantAssets>"), 1) << path;
    }
    EXPECT_FALSE(fs::exists(temp / "escaped.txt"));
    EXPECT_FALSE(fs::exists(temp / "data-escaped.txt"));
    EXPECT_FALSE(fs::exists(Shipped() / "escaped.txt"));
}

TEST_F(StreamingAssetsExtractorTest, AnEmptyListStartsNothing) {
    Engine::Log::Capture capture;
    StreamingAssetsExtractor::CopyFiles({});
    EXPECT_TRUE(capture.Has(Level::Info, "0"));
    EXPECT_EQ(Engine::Fetcher::Shared().PendingCount(), 0u);
}

TEST_F(StreamingAssetsExtractorTest, FilesOfTheAppConfigurationFollowAndAreRewrittenAtEveryStart) {
    PutShipped("own.txt", "own");
    PutShipped("listed.txt", "listed v1");
    PutResource("AppCfg.json", R"({"appID": "garden", "streamingAssetsToExtract": [
        {"id": "listed", "sourceFilePath": "<StreamingAssets>/listed.txt", "destinationFilePath": "<PersistantAssets>/copies/listed.txt"}]})");
    Engine::Log::Capture capture;
    StreamingAssetsExtractor* extractor = AddExtractor({{"own", "<StreamingAssets>/own.txt", "<PersistantAssets>/own.txt"}});
    Frames(2);
    ASSERT_NE(extractor->appCfg, nullptr);
    EXPECT_EQ(extractor->appCfg->appID, "garden");
    EXPECT_EQ(capture.Count(Level::Info, "1"), 2);
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "own.txt"), "own");
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "copies" / "listed.txt"), "listed v1");

    // The next start writes them again.
    PutShipped("listed.txt", "listed v2");
    runtime.DestroyImmediate(extractor->GetObject());
    AddExtractor({});
    Frames(2);
    EXPECT_EQ(TestSupport::ReadTextFile(Persistent() / "copies" / "listed.txt"), "listed v2");
}

}  // namespace
