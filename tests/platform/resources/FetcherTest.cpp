#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "support/TestSupport.h"
#include "ZipBuilder.h"
#include "platform/core/Log.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/ImageCodec.h"

namespace {

using Engine::FetchOptions;
using Engine::Fetcher;
using Engine::FetchResult;
using Engine::Log::Level;

class FetcherTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp / "my folder");
        TestSupport::WriteTextFile(temp / "my folder" / "a file.txt", "local text");
        zip = (temp / "pack.zip").string();
        ResourcesTest::WriteZip(zip, {{"db/x.txt", "\xEF\xBB\xBFzipped text"}, {"db/sub/", ""}});
    }
    TestSupport::TempDir temp;
    std::string zip;
};

TEST_F(FetcherTest, FetchNowReadsEveryLocalForm) {
    const std::string folder = (temp / "my folder").string();
    struct Case {
        std::string url;
        std::string text;
    };
    const Case cases[] = {
        {folder + "/a file.txt", "local text"},
        {"file://" + (temp / "my%20folder" / "a%20file.txt").string(), "local text"},
        {zip + "!/db/x.txt", "zipped text"},
        {"jar:file://" + zip + "!/db/x.txt", "zipped text"},
    };
    for (const auto& c : cases) {
        const FetchResult result = Fetcher::FetchNow(c.url);
        EXPECT_TRUE(result.Succeeded()) << c.url << ": " << result.error;
        EXPECT_EQ(result.Text(), c.text) << c.url;
        EXPECT_EQ(result.url, c.url);
        EXPECT_EQ(result.httpStatus, 0);
    }
    // Text() drops the byte order mark, the bytes keep it.
    EXPECT_EQ(Fetcher::FetchNow(zip + "!/db/x.txt").bytes.size(), std::string("\xEF\xBB\xBFzipped text").size());
}

TEST_F(FetcherTest, FailuresGiveErrorTextsAndNoContent) {
    struct Case {
        std::string url;
        std::string errorPart;
    };
    const Case cases[] = {
        {(temp / "missing.txt").string(), "not found"},
        {(temp / "my folder").string(), "folder"},
        {zip + "!/db/missing.txt", "not found"},
        {zip + "!/db/sub", "folder"},
        {(temp / "missing.zip").string() + "!/x", "Archive not found"},
        {"jar:file://" + zip + "!/db/../../x", "refused"},
        {"http://127.0.0.1:1/x", "Fetch"},
        {"ftp://host/x", "scheme"},
    };
    for (const auto& c : cases) {
        const FetchResult result = Fetcher::FetchNow(c.url);
        EXPECT_FALSE(result.Succeeded()) << c.url;
        EXPECT_TRUE(result.isDone) << c.url;
        EXPECT_TRUE(result.bytes.empty()) << c.url;
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.url << ": " << result.error;
    }
}

TEST_F(FetcherTest, ClimbingArchiveEntryIsRefusedWithAnErrorLine) {
    Engine::Log::Capture capture;
    const FetchResult result = Fetcher::FetchNow(zip + "!/../pack.zip");
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(capture.CountContaining(Level::Error, "refused"), 1);
}

TEST_F(FetcherTest, SizeLimitAppliesToFilesAndEntries) {
    TestSupport::WriteTextFile(temp / "ten.txt", "0123456789");
    FetchOptions options;
    options.sizeLimit = 9;
    EXPECT_NE(Fetcher::FetchNow((temp / "ten.txt").string(), options).error.find("Size limit"), std::string::npos);
    EXPECT_NE(Fetcher::FetchNow(zip + "!/db/x.txt", options).error.find("size limit"), std::string::npos);
    options.sizeLimit = 10;
    EXPECT_EQ(Fetcher::FetchNow((temp / "ten.txt").string(), options).Text(), "0123456789");
}

TEST_F(FetcherTest, AsyncResultsArriveOnlyThroughDeliverFinished) {
    Fetcher fetcher;
    std::vector<std::string> seen;
    auto ok = fetcher.Fetch(zip + "!/db/x.txt", [&](const FetchResult& r) { seen.push_back("ok:" + r.Text()); });
    auto missing = fetcher.Fetch((temp / "missing.txt").string(), [&](const FetchResult& r) { seen.push_back("err:" + r.error); });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ok.IsDone());
    EXPECT_EQ(fetcher.PendingCount(), 2u);
    EXPECT_TRUE(fetcher.HasFinished());

    EXPECT_EQ(fetcher.DeliverFinished(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"ok:zipped text", "err:File not found"}));
    EXPECT_TRUE(ok.IsDone());
    EXPECT_TRUE(ok.Result().Succeeded());
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Result().Succeeded());
    EXPECT_EQ(fetcher.DeliverFinished(), 0u);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FetcherTest, FetchStartedInACallbackWaitsForTheNextDelivery) {
    Fetcher fetcher;
    int inner = 0;
    fetcher.Fetch(zip + "!/db/x.txt", [&](const FetchResult&) {
        fetcher.Fetch(zip + "!/db/x.txt", [&](const FetchResult&) { ++inner; });
    });
    fetcher.DeliverFinished();
    EXPECT_EQ(inner, 0);
    fetcher.DeliverFinished();
    EXPECT_EQ(inner, 1);
}

TEST_F(FetcherTest, CancelledFetchesNeverCallBack) {
    Fetcher fetcher;
    int calls = 0;
    Engine::FetchHandle second;
    // The first callback cancels the second, which is in the same delivery.
    fetcher.Fetch(zip + "!/db/x.txt", [&](const FetchResult&) {
        ++calls;
        second.Cancel();
    });
    second = fetcher.Fetch(zip + "!/db/x.txt", [&](const FetchResult&) { calls += 100; });
    EXPECT_EQ(fetcher.DeliverFinished(), 1u);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(second.IsCancelled());
    EXPECT_FALSE(second.IsDone());

    auto later = fetcher.Fetch(zip + "!/db/x.txt", [&](const FetchResult&) { calls += 1000; });
    later.Cancel();
    EXPECT_FALSE(fetcher.HasFinished());
    EXPECT_EQ(fetcher.PendingCount(), 0u);
    fetcher.DeliverFinished();
    EXPECT_EQ(calls, 1);
}

TEST_F(FetcherTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    Fetcher fetcher;
    bool secondRan = false;
    fetcher.Fetch(zip + "!/db/x.txt", [](const FetchResult&) { throw std::runtime_error("boom"); });
    fetcher.Fetch(zip + "!/db/x.txt", [&](const FetchResult&) { secondRan = true; });
    Engine::Log::Capture capture;
    EXPECT_EQ(fetcher.DeliverFinished(), 2u);
    EXPECT_TRUE(secondRan);
    EXPECT_EQ(capture.CountContaining(Level::Error, "boom"), 1);
}

TEST_F(FetcherTest, ExistsForLocalArchiveAndMissing) {
    const std::string present = (temp / "my folder" / "a file.txt").string();
    struct Case {
        std::string url;
        bool exists;
    };
    const Case cases[] = {
        {present, true},
        {"file://" + (temp / "my%20folder" / "a%20file.txt").string(), true},
        {(temp / "my folder").string(), false},
        {(temp / "missing.txt").string(), false},
        {zip + "!/db/x.txt", true},
        {"jar:file://" + zip + "!/db/x.txt", true},
        {zip + "!/db/sub", false},
        {zip + "!/db/nothing", false},
        {(temp / "missing.zip").string() + "!/db/x.txt", false},
    };
    Fetcher fetcher;
    std::vector<int> answers(std::size(cases), -1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Fetcher::ExistsNow(cases[i].url), std::optional<bool>(cases[i].exists)) << cases[i].url;
        fetcher.Exists(cases[i].url, [&answers, i](bool exists) { answers[i] = exists ? 1 : 0; });
    }
    EXPECT_EQ(Fetcher::ExistsNow("http://127.0.0.1:1/x"), std::nullopt);
    EXPECT_EQ(answers, std::vector<int>(std::size(cases), -1));
    fetcher.DeliverFinished();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(answers[i], cases[i].exists ? 1 : 0) << cases[i].url;
}

TEST_F(FetcherTest, DecodesPicturesOnRequest) {
    Engine::Picture image(3, 2);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 10);
    const auto png = Engine::ImageCodec::EncodePng(image);
    ResourcesTest::WriteZip((temp / "pics.zip").string(),
                            {{"p.png", std::string(png.bytes.begin(), png.bytes.end())}, {"bad.png", "garbage"}});
    FetchOptions options;
    options.decodeImage = true;
    const FetchResult good = Fetcher::FetchNow((temp / "pics.zip").string() + "!/p.png", options);
    ASSERT_TRUE(good.Succeeded()) << good.error;
    EXPECT_EQ(good.image.pixels, image.pixels);

    options.flipVertically = true;
    const FetchResult flipped = Fetcher::FetchNow((temp / "pics.zip").string() + "!/p.png", options);
    EXPECT_EQ(std::vector<std::uint8_t>(flipped.image.pixels.begin(), flipped.image.pixels.begin() + 12),
              std::vector<std::uint8_t>(image.pixels.begin() + 12, image.pixels.end()));

    const FetchResult bad = Fetcher::FetchNow((temp / "pics.zip").string() + "!/bad.png", options);
    EXPECT_FALSE(bad.Succeeded());
    EXPECT_NE(bad.error.find("decode"), std::string::npos);
    EXPECT_TRUE(bad.bytes.empty());
}

}  // namespace
