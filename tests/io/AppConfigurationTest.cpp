#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "IoTestScene.h"
#include "io/AppConfiguration.h"
#include "io/AppGallery.h"
#include "io/AppConfigurationLink.h"
#include "io/AppConfigurationsClass.h"
#include "io/BuildVersionManager.h"
#include "io/DefineAppManager.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

using Engine::Log::Level;

// Everything one link sent, in order.
struct Sent {
    std::vector<std::string> texts;
    std::vector<bool> flags;
    std::vector<std::int32_t> integers;
    std::vector<float> numbers;
};

class AppConfigurationTest : public IoTest::IoTestScene {
protected:
    AppConfigurationLink* AddLink(const std::string& linkID, Sent& sent) {
        auto* link = runtime.CreateObject("link " + linkID)->AddComponent<AppConfigurationLink>();
        link->linkID = linkID;
        link->onAppSwitchS.AddListener([&sent](const std::string& text) { sent.texts.push_back(text); });
        link->onAppSwitchB.AddListener([&sent](bool flag) { sent.flags.push_back(flag); });
        link->onAppSwitchI.AddListener([&sent](std::int32_t value) { sent.integers.push_back(value); });
        link->onAppSwitchF.AddListener([&sent](float value) { sent.numbers.push_back(value); });
        return link;
    }
};

TEST_F(AppConfigurationTest, RecordFromJson) {
    std::string error;
    const auto record = AppConfiguration::FromJson(R"({
        "appID": "garden", "appName": "Garden", "companyName": "Maker", "appIconText": "Garden 3D",
        "bundleID": "com.maker.configurator.garden", "bundleVersionCodeOffset": 12, "buildCode": "b42",
        "copyActions": [{"id": "c", "from": "a", "to": "b", "action": 2}, {"id": "d", "action": "Replace"}],
        "streamingAssetsToExtract": [{"id": "db", "sourceFilePath": "<StreamingAssets>/db", "destinationFilePath": "<PersistantAssets>/db"}],
        "strings": {"zeta": "1", "alpha": true, "mid": 2.5, "skipped": null},
        "tables": ["T_UI", "T_3D"]
    })", error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->appID, "garden");
    EXPECT_EQ(record->appName, "Garden");
    EXPECT_EQ(record->companyName, "Maker");
    EXPECT_EQ(record->appIconText, "Garden 3D");
    EXPECT_EQ(record->bundleID, "com.maker.configurator.garden");
    EXPECT_EQ(record->bundleVersion, "1.0.0");
    EXPECT_EQ(record->bundleVersionCodeOffset, 12);
    EXPECT_EQ(record->buildCode, "b42");
    ASSERT_EQ(record->copyActions.size(), 2u);
    EXPECT_EQ(record->copyActions[0].action, Quorvel::IO::CopyData::Action::Move);
    EXPECT_EQ(record->copyActions[1].action, Quorvel::IO::CopyData::Action::Replace);
    ASSERT_EQ(record->streamingAssetsToExtract.size(), 1u);
    EXPECT_EQ(record->streamingAssetsToExtract[0].destinationFilePath, "<PersistantAssets>/db");
    // Settings keep the file's order.
    EXPECT_EQ(record->strings.idList, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(record->strings.valuesList, (std::vector<std::string>{"1", "true", "2.5"}));
    EXPECT_EQ(record->tables, (std::vector<std::string>{"T_UI", "T_3D"}));

    const auto empty = AppConfiguration::FromJson("{}", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->bundleVersion, "1.0.0");
    EXPECT_TRUE(empty->strings.idList.empty());
}

TEST_F(AppConfigurationTest, UnreadableRecords) {
    const char* texts[] = {
        "", "[1, 2]", "{\"appID\": 3}", "{\"strings\": [\"a\"]}", "{\"strings\": {\"a\": {\"b\": 1}}}",
        "{\"copyActions\": [{\"action\": 7}]}", "{\"streamingAssetsToExtract\": [\"x\"]}", "{\"appID\": \"a\"",
        "{\"bundleVersionCodeOffset\": 1e20}",
    };
    for (const char* text : texts) {
        std::string error;
        EXPECT_FALSE(AppConfiguration::FromJson(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Deeply nested values: a record of 100 000 levels used to overflow the stack when its error
// text printed the value. The root object is the first level.
TEST_F(AppConfigurationTest, NestingDeeperThan64LevelsIsRefusedBeforeParsing) {
    using TestSupport::NestedJson;
    const struct {
        std::string text;
        bool accepted;
    } cases[] = {
        {R"({"copyActions": [{"action": )" + NestedJson(100000) + "}]}", false},
        {R"({"strings": {"a": )" + NestedJson(100000) + "}}", false},
        {R"({"unused": )" + NestedJson(64) + "}", false},
        {R"({"unused": )" + NestedJson(63) + "}", true},
        // Brackets inside texts are not nesting.
        {R"({"appID": ")" + std::string(1000, '[') + R"("})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        const auto record = AppConfiguration::FromJson(c.text, error);
        EXPECT_EQ(record.has_value(), c.accepted);
        EXPECT_EQ(error, c.accepted ? "" : "JSON nested deeper than 64 levels");
    }
}

TEST_F(AppConfigurationTest, AGalleryRecordNestedTooDeepIsRefused) {
    std::string error;
    EXPECT_FALSE(AppGallery::FromJson(R"({"galleryItems": )" + TestSupport::NestedJson(100) + "}", error));
    EXPECT_EQ(error, "JSON nested deeper than 64 levels");
    EXPECT_TRUE(AppGallery::FromJson(R"({"galleryItems": ["a.png"]})", error)) << error;
}

TEST_F(AppConfigurationTest, AnUnknownCopyActionIsNamedByAShortExcerpt) {
    std::string list = "[";
    for (int i = 0; i < 5000; ++i) list += std::to_string(i) + ",";
    list += "0]";
    std::string error;
    EXPECT_FALSE(AppConfiguration::FromJson(R"({"copyActions": [{"action": )" + list + "}]}", error));
    EXPECT_EQ(error, "unknown copy action: array [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,1...");
}

TEST_F(AppConfigurationTest, LoadedAsAResource) {
    EXPECT_EQ(AppConfigurationLink::GetAppConfig(), nullptr);
    PutResource("AppCfg.json", R"({"appID": "garden"})");
    const auto record = AppConfigurationLink::GetAppConfig();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->appID, "garden");
    EXPECT_EQ(AppConfigurationLink::appCfg, record);
}

TEST_F(AppConfigurationTest, SettingValuesBecomeTypedEvents) {
    PutResource("AppCfg.json", R"({"strings": {"one": "1", "yes": "True", "no": " FALSE ", "half": "2.5", "neg": "-7",
        "word": "menu", "big": "99999999999", "exp": "1e3", "inf": "Infinity", "comma": "2,5"}})");
    struct Case {
        const char* id;
        std::vector<bool> flags;
        std::vector<std::int32_t> integers;
        std::vector<float> numbers;
    };
    const Case cases[] = {
        {"one", {}, {1}, {1.0f}},
        {"yes", {true}, {}, {}},
        {"no", {false}, {}, {}},
        {"half", {}, {}, {2.5f}},
        {"neg", {}, {-7}, {-7.0f}},
        {"word", {}, {}, {}},
        {"big", {}, {}, {99999999999.0f}},
        {"exp", {}, {}, {1000.0f}},
        {"inf", {}, {}, {}},
        {"comma", {}, {}, {}},
    };
    std::vector<std::unique_ptr<Sent>> sent;
    for (const Case& c : cases) AddLink(c.id, *sent.emplace_back(std::make_unique<Sent>()));
    Engine::Log::Capture capture;
    Frames(3);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(sent[i]->texts.size(), 1u) << c.id;
        EXPECT_EQ(sent[i]->flags, c.flags) << c.id;
        EXPECT_EQ(sent[i]->integers, c.integers) << c.id;
        EXPECT_EQ(sent[i]->numbers, c.numbers) << c.id;
        EXPECT_TRUE(capture.Has(Level::Info, std::string("APPCFG - LinkID: ") + c.id));
    }
    EXPECT_EQ(sent[0]->texts[0], "1");
    EXPECT_EQ(sent[1]->texts[0], "True");
    EXPECT_TRUE(capture.Has(Level::Info, "APPCFG - Applying AppConfigValue (yes=>True)"));
    EXPECT_TRUE(capture.Has(Level::Info, "APPCFG - Applying AppConfigValue (no=>False)"));
    EXPECT_EQ(capture.CountContaining(Level::Info, "APPCFG - Applying AppConfigValue"), 2);
}

TEST_F(AppConfigurationTest, AMissingSettingSendsNothing) {
    PutResource("AppCfg.json", R"({"strings": {"other": "1"}})");
    Sent sent;
    AddLink("absent", sent);
    Frames(3);
    EXPECT_TRUE(sent.texts.empty());
    EXPECT_TRUE(sent.integers.empty());
}

TEST_F(AppConfigurationTest, LinksWaitForTheRecordFrameByFrame) {
    Sent sent;
    AddLink("feature", sent);
    Frames(5);
    EXPECT_TRUE(sent.texts.empty());
    EXPECT_EQ(AppConfigurationLink::appCfg, nullptr);
    PutResource("AppCfg.json", R"({"strings": {"feature": "true"}})");
    Frames(1);
    EXPECT_EQ(sent.flags, std::vector<bool>{true});
}

TEST_F(AppConfigurationTest, BrowserBuildReadsItsOwnVariant) {
    PutResource("AppCfg.json", R"({"strings": {"X#WebGL": "web only", "Y": "both", "Y#WebGL": "web"}})");
    struct Case {
        bool browser;
        const char* id;
        std::vector<std::string> texts;
        const char* linkID;
    };
    const Case cases[] = {
        {true, "X", {"web only"}, "X#WebGL"},
        {true, "Y", {"both"}, "Y"},
        {false, "X", {}, "X"},
    };
    for (const Case& c : cases) {
        AppConfigurationLink::isBrowserBuild = c.browser;
        Sent sent;
        AppConfigurationLink* link = AddLink(c.id, sent);
        Frames(2);
        EXPECT_EQ(sent.texts, c.texts) << c.id;
        EXPECT_EQ(link->linkID, c.linkID);
        EXPECT_EQ(link->suffix, c.browser ? "WebGL" : "");
        runtime.DestroyImmediate(link->GetObject());
    }
}

TEST_F(AppConfigurationTest, UpdateLinkContentLoadsTheRecordWhenNeeded) {
    PutResource("AppCfg.json", R"({"strings": {"count": "3"}})");
    Sent sent;
    AppConfigurationLink* link = AddLink("count", sent);
    link->UpdateLinkContent();
    EXPECT_NE(AppConfigurationLink::appCfg, nullptr);
    EXPECT_EQ(sent.integers, std::vector<std::int32_t>{3});
}

TEST_F(AppConfigurationTest, AppSpecificResourcesPath) {
    AppConfigurationsClass setup;
    setup.configurations.resize(2);
    setup.configurations[0].appID = "A";
    setup.configurations[1].appID = "B";
    EXPECT_EQ(setup.editorDbPath, "StreamingAssets/db/");
    struct Case {
        const char* root;
        int index;
        const char* expected;
    };
    const Case cases[] = {{"res/", 0, "res/A"}, {"res", 0, "res/A"}, {"res", 1, "res/B"}, {"", 1, "/B"}, {"res", 2, ""}, {"res", -1, ""}};
    for (const Case& c : cases) {
        setup.appSpecificResourcesRoot = c.root;
        EXPECT_EQ(setup.GetAppSpecificResourcesPath(c.index), c.expected) << c.root << " " << c.index;
    }
}

TEST_F(AppConfigurationTest, BuildManifestAndVersionEvents) {
    PutResource("build_manifest.json", R"({"buildNumber": "17", "commit": "abc", "count": 3, "gone": null})");
    auto* manager = runtime.CreateObject("version")->AddComponent<BuildVersionManager>();
    std::vector<std::string> versions;
    std::vector<bool> vr;
    manager->onFull.AddListener([&](const std::string& version) { versions.push_back(version); });
    manager->onVR.AddListener([&](bool flag) { vr.push_back(flag); });
    Engine::Log::Capture capture;
    Frames(1);
    EXPECT_EQ(versions, std::vector<std::string>{BuildVersionManager::ApplicationVersion()});
    EXPECT_FALSE(BuildVersionManager::ApplicationVersion().empty());
    EXPECT_EQ(vr, std::vector<bool>{false});
    ASSERT_EQ(BuildVersionManager::manifestDictionary.size(), 4u);
    EXPECT_EQ(BuildVersionManager::manifestDictionary[0], (BuildVersionManager::ManifestEntry{"buildNumber", "17"}));
    EXPECT_EQ(BuildVersionManager::manifestDictionary[3], (BuildVersionManager::ManifestEntry{"gone", std::nullopt}));
    for (const char* line : {"Key: buildNumber, Value: 17", "Key: commit, Value: abc", "Key: count, Value: 3", "Key: gone, Value: null"})
        EXPECT_TRUE(capture.Has(Level::Info, line)) << line;

    // A second manager in the same run does not read it again.
    capture.Clear();
    runtime.CreateObject("again")->AddComponent<BuildVersionManager>();
    Frames(1);
    EXPECT_EQ(capture.CountContaining(Level::Info, "Key: "), 0);
}

TEST_F(AppConfigurationTest, WithoutAManifestTheEventsComeAllTheSame) {
    auto* manager = runtime.CreateObject("version")->AddComponent<BuildVersionManager>();
    int events = 0;
    manager->onFull.AddListener([&](const std::string&) { ++events; });
    manager->onVR.AddListener([&](bool) { ++events; });
    Frames(1);
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(BuildVersionManager::manifestRead);
    EXPECT_TRUE(BuildVersionManager::manifestDictionary.empty());

    PutResource("build_manifest.json", "[\"not an object\"]");
    Engine::Log::Capture capture;
    EXPECT_FALSE(BuildVersionManager::ReadManifest());
    EXPECT_EQ(capture.CountContaining(Level::Error, "Build manifest cannot be read"), 1);
}

TEST_F(AppConfigurationTest, ADeepManifestIsRefusedWithOneErrorLine) {
    PutResource("build_manifest.json", R"({"deep": )" + TestSupport::NestedJson(100000) + "}");
    Engine::Log::Capture capture;
    EXPECT_FALSE(BuildVersionManager::ReadManifest());
    EXPECT_EQ(capture.Count(Level::Error, "Build manifest cannot be read: JSON nested deeper than 64 levels"), 1);
    EXPECT_TRUE(BuildVersionManager::manifestDictionary.empty());
}

TEST_F(AppConfigurationTest, ALongManifestValueIsKeptWholeAndLoggedCut) {
    const std::string longText(5000, 'v');
    PutResource("build_manifest.json", R"({"notes": ")" + longText + R"(", "list": )" + TestSupport::NestedJson(60) + "}");
    Engine::Log::Capture capture;
    ASSERT_TRUE(BuildVersionManager::ReadManifest());
    ASSERT_EQ(BuildVersionManager::manifestDictionary.size(), 2u);
    EXPECT_EQ(BuildVersionManager::manifestDictionary[0].second, longText);
    EXPECT_EQ(BuildVersionManager::manifestDictionary[1].second, TestSupport::NestedJson(60));
    EXPECT_EQ(capture.Count(Level::Info, "Key: notes, Value: " + longText.substr(0, 200) + "..."), 1);
    EXPECT_EQ(capture.Count(Level::Info, "Key: list, Value: " + TestSupport::NestedJson(60)), 1);
}

TEST_F(AppConfigurationTest, TheBuildSelectsNoApplicationId) {
    DefineAppManager::activeIdentifier = "left over";
    EXPECT_EQ(DefineAppManager::GetID(), "");
    EXPECT_EQ(DefineAppManager::activeIdentifier, "");
}

}  // namespace
