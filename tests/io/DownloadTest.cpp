#include <gtest/gtest.h>

#include <optional>

#include "IoTestScene.h"
#include "platform/resources/Fetcher.h"
#include "io/Download.h"
#include "io/PathText.h"
#include "io/PictureNames.h"
#include "TestPictures.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/core/Log.h"
#include "platform/resources/TestHttpServer.h"
#include "platform/resources/ZipBuilder.h"

namespace {

namespace fs = std::filesystem;

using Engine::Log::Level;
using ResourcesTest::HttpRoute;
using ResourcesTest::TestHttpServer;

// What one fetch gave: the content or the error text handed to the failure action.
struct Outcome {
    std::optional<std::string> text;
    std::optional<std::string> error;
    bool Arrived() const { return text || error; }
};

class DownloadTest : public IoTest::IoTestScene {
protected:
    static void SetUpTestSuite() { IoTest::BypassProxies(); }

    Outcome FetchText(const std::string& path) {
        Outcome outcome;
        Download::Text(path, [&](const std::string& text) { outcome.text = text; }, [&](const std::string& error) { outcome.error = error; });
        EXPECT_FALSE(outcome.Arrived()) << "answered inside the call";
        EXPECT_TRUE(FramesUntil([&] { return outcome.Arrived(); })) << path;
        return outcome;
    }
    Outcome FetchBytes(const std::string& path) {
        Outcome outcome;
        Download::Bytes(
            path, [&](const std::vector<std::uint8_t>& bytes) { outcome.text = std::string(bytes.begin(), bytes.end()); },
            [&](const std::string& error) { outcome.error = error; });
        EXPECT_TRUE(FramesUntil([&] { return outcome.Arrived(); })) << path;
        return outcome;
    }
};

TEST_F(DownloadTest, PathNormalisation) {
    struct Case {
        const char* path;
        const char* normalised;
    };
    const Case cases[] = {
        {"http://host/a//b", "http://host/a/b"},
        {"http://host/x", "http://host/x"},
        {"https://host/x", "https://host/x"},
        {"https://host//x", "https://host/x"},
        {"jar:file:///base.apk!/assets//db/x", "jar:file:///base.apk!/assets/db/x"},
        {"jar:file:///base.apk!/assets//db//x", "jar:file:///base.apk!/assets/db/x"},
        {"jar:file:///base.apk!/x", "jar:file:///base.apk!/x"},
        {"/local/a//b", "/local/a/b"},
        {"/local//a//b", "/local//a/b"},  // only the last pair outside an archive
        {"//server/share", "//server/share"},
        {"a///b", "a///b"},               // a "/" before the last pair keeps it
        {"/pack.zip!//entry", "/pack.zip!/entry"},
        {"/a!/b//c!/d//e", "/a!/b/c!/d/e"},
        {"/pack.zip!/a///b", "/pack.zip!/a/b"},
        {"jar:file:///base.apk!/assets///db////x", "jar:file:///base.apk!/assets/db/x"},
        {"", ""},
        {"//", "//"},
    };
    for (const Case& c : cases) EXPECT_EQ(Download::NormalizePath(c.path), c.normalised) << c.path;
}

TEST_F(DownloadTest, TextAndBytesFromLocalFilesAndArchives) {
    PutShipped("db/notes.txt", "local text");
    const std::string zip = (temp / "pack.zip").string();
    ResourcesTest::WriteZip(zip, {{"assets/db/x.txt", "zipped text"}});
    struct Case {
        std::string path;
        std::string content;
    };
    const Case cases[] = {
        {(Shipped() / "db/notes.txt").string(), "local text"},
        {Shipped().string() + "/db//notes.txt", "local text"},
        {zip + "!/assets//db/x.txt", "zipped text"},
        {"jar:file://" + zip + "!/assets/db/x.txt", "zipped text"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        const Outcome text = FetchText(c.path);
        EXPECT_EQ(text.text, c.content) << c.path;
        EXPECT_FALSE(text.error) << *text.error;
        EXPECT_TRUE(capture.Has(Level::Info, "Register Text Request: " + Quorvel::IO::PathText::FileName(c.path)));
        EXPECT_TRUE(capture.Has(Level::Info, "Text: " + c.content));
        EXPECT_TRUE(capture.Has(Level::Info, "Downloaded"));
        EXPECT_EQ(FetchBytes(c.path).text, c.content) << c.path;
    }
}

TEST_F(DownloadTest, FailuresGiveTheErrorTextAndTheUrl) {
    const std::string zip = (temp / "pack.zip").string();
    ResourcesTest::WriteZip(zip, {{"a.txt", "a"}});
    const std::string paths[] = {
        (Shipped() / "none.txt").string(),
        zip + "!/none.txt",
        zip + "!/../escape.txt",
    };
    for (const std::string& path : paths) {
        Engine::Log::Capture capture;
        bool succeeded = false;
        std::optional<std::string> error;
        Download::Bytes(path, [&](const std::vector<std::uint8_t>&) { succeeded = true; }, [&](const std::string& text) { error = text; });
        ASSERT_TRUE(FramesUntil([&] { return succeeded || error.has_value(); })) << path;
        EXPECT_FALSE(succeeded) << path;
        ASSERT_TRUE(error) << path;
        EXPECT_TRUE(error->ends_with(" : " + Download::NormalizePath(path))) << *error;
        EXPECT_GT(error->size(), (" : " + path).size()) << "no error text in " << *error;
        EXPECT_TRUE(capture.Has(Level::Error, *error));
    }
    // Without a failure action the error is logged all the same.
    Engine::Log::Capture capture;
    bool called = false;
    Download::Text((Shipped() / "none.txt").string(), [&](const std::string&) { called = true; });
    Frames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(capture.CountContaining(Level::Error, " : " + (Shipped() / "none.txt").string()), 1);
}

TEST_F(DownloadTest, FetchesFromALocalServer) {
    TestHttpServer server({
        {"/ok.txt", {TestHttpServer::Response(200, "served text")}},
        {"/missing.txt", {TestHttpServer::Response(404, "gone")}},
        {"/cut.txt", {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + std::string(10, 'x')}},
    });
    const Outcome ok = FetchText(server.Url("/ok.txt"));
    EXPECT_EQ(ok.text, "served text");
    EXPECT_FALSE(ok.error);

    const Outcome missing = FetchText(server.Url("/missing.txt"));
    EXPECT_FALSE(missing.text);
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(*missing.error, "HTTP 404 : " + server.Url("/missing.txt"));

    const Outcome cut = FetchBytes(server.Url("/cut.txt"));
    EXPECT_FALSE(cut.text) << "a cut transfer is no success";
    ASSERT_TRUE(cut.error);
    EXPECT_TRUE(cut.error->ends_with(" : " + server.Url("/cut.txt"))) << *cut.error;

    // Doubled slashes in the path are gone before the request is made.
    const Outcome doubled = FetchText(server.Url("//ok.txt"));
    EXPECT_EQ(doubled.text, "served text");
}

TEST_F(DownloadTest, ExistsAnswersLater) {
    TestHttpServer server({{"/ok.txt", {TestHttpServer::Response(200, "served text")}},
                           {"/missing.txt", {TestHttpServer::Response(404, "gone")}}});
    PutShipped("here.txt", "x");
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {(Shipped() / "here.txt").string(), true},
        {(Shipped() / "none.txt").string(), false},
        {server.Url("/ok.txt"), true},
        {server.Url("/missing.txt"), false},
    };
    for (const Case& c : cases) {
        std::optional<bool> answer;
        Download::Exists(c.path, [&](bool exists) { answer = exists; });
        EXPECT_FALSE(answer) << c.path;
        ASSERT_TRUE(FramesUntil([&] { return answer.has_value(); })) << c.path;
        EXPECT_EQ(*answer, c.exists) << c.path;
    }
}

TEST_F(DownloadTest, FetchesRunSideBySide) {
    for (int i = 0; i < 3; ++i) PutShipped("f" + std::to_string(i) + ".txt", std::to_string(i));
    std::vector<std::string> arrived;
    for (int i = 0; i < 3; ++i)
        Download::Text((Shipped() / ("f" + std::to_string(i) + ".txt")).string(), [&](const std::string& text) { arrived.push_back(text); });
    EXPECT_EQ(Engine::Fetcher::Shared().PendingCount(), 3u);
    Frames(1);
    EXPECT_EQ(arrived.size(), 3u);
}

TEST_F(DownloadTest, QueuedRequestsRunOneAtATimeInOrder) {
    Engine::SceneObject* object = runtime.CreateObject("download");
    Download* download = object->AddComponent<Download>();
    for (int i = 0; i < 3; ++i) PutShipped("q" + std::to_string(i) + ".txt", "content " + std::to_string(i));
    std::vector<std::string> handed;
    for (int i = 0; i < 3; ++i) {
        Download::Request((Shipped() / ("q" + std::to_string(i) + ".txt")).string(),
                          [&](const Engine::FetchResult& result) { handed.push_back(Download::GetTextFromWWW(result)); });
    }
    Download::Request((Shipped() / "none.txt").string(), {}, [&](const std::string& error) { handed.push_back("failed: " + error); });
    EXPECT_EQ(Download::requestQueue.size(), 4u);

    runtime.Step(0.02f);  // starts: becomes the instance, the first request starts in Update
    EXPECT_EQ(Download::instance, download);
    for (int frame = 0; frame < 12 && handed.size() < 4; ++frame) {
        EXPECT_LE(Engine::Fetcher::Shared().PendingCount(), 1u);
        runtime.Step(0.02f);
    }
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_EQ(handed[0], "content 0");
    EXPECT_EQ(handed[1], "content 1");
    EXPECT_EQ(handed[2], "content 2");
    EXPECT_TRUE(handed[3].starts_with("failed: ")) << handed[3];
    EXPECT_FALSE(Download::activeRequest);
    EXPECT_TRUE(Download::requestQueue.empty());
}

TEST_F(DownloadTest, PicturesAreDecodedAndNamedAfterTheirFile) {
    TestHttpServer server({
        {"/pics/thumb.png", {TestHttpServer::Response(200, IoTest::PngBytes(6, 3, 200))}},
        {"/pics/broken.png", {TestHttpServer::Response(200, "not a picture")}},
        {"/pics/missing.png", {TestHttpServer::Response(404, "gone")}},
    });
    PutShipped("configs/local[stretch].png", IoTest::PngBytes(5, 2));
    struct Case {
        std::string url;
        int width;
        int height;
        std::string name;
    };
    const Case cases[] = {
        {server.Url("/pics/thumb.png"), 6, 3, "/thumb.png"},
        {(Shipped() / "configs" / "local[stretch].png").string(), 5, 2, "/local[stretch].png"},
    };
    for (const Case& c : cases) {
        Engine::Log::Capture capture;
        std::shared_ptr<Engine::Sprite> sprite;
        Download::FetchSprite(c.url, [&](const std::shared_ptr<Engine::Sprite>& fetched) { sprite = fetched; });
        ASSERT_TRUE(FramesUntil([&] { return sprite != nullptr; })) << c.url;
        EXPECT_EQ(sprite->name, c.name + "_spr");
        ASSERT_NE(sprite->texture, nullptr);
        EXPECT_EQ(sprite->texture->name, c.name + "_tex");
        EXPECT_EQ(sprite->texture->GetWidth(), c.width);
        EXPECT_EQ(sprite->texture->GetHeight(), c.height);
        EXPECT_EQ(sprite->rect.width, static_cast<float>(c.width));
        EXPECT_EQ(sprite->rect.height, static_cast<float>(c.height));
        EXPECT_EQ(sprite->pivot.x, 0.5f);
        EXPECT_EQ(sprite->pivot.y, 0.5f);
        EXPECT_TRUE(capture.Has(Level::Info, "Image download succeeded: " + c.url));
    }
    EXPECT_TRUE(PictureNames::IsStretched("/local[stretch].png_spr"));
    for (const char* path : {"/pics/broken.png", "/pics/missing.png"}) {
        Engine::Log::Capture capture;
        bool called = false;
        Download::FetchSprite(server.Url(path), [&](const std::shared_ptr<Engine::Sprite>&) { called = true; });
        ASSERT_TRUE(FramesUntil([&] { return capture.CountContaining(Level::Error, " : " + server.Url(path)) > 0; })) << path;
        EXPECT_FALSE(called) << path;
    }
}

TEST_F(DownloadTest, PictureNamingRules) {
    struct Case {
        const char* path;
        const char* texture;
        const char* sprite;
    };
    const Case cases[] = {
        {"http://host/pics/thumb.png", "/thumb.png_tex", "/thumb.png_spr"},
        {"/local/a[stretch].jpg", "/a[stretch].jpg_tex", "/a[stretch].jpg_spr"},
        {"nopath.png", "nopath.png_tex", "nopath.png_spr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureNames::DownloadedTextureName(c.path), c.texture);
        EXPECT_EQ(PictureNames::DownloadedSpriteName(c.path), c.sprite);
    }
    EXPECT_EQ(PictureNames::ResourceSpriteName("ui/logo"), "ui/logo");
    EXPECT_EQ(PictureNames::ResourceTextureName("ui/logo"), "ui/logo_texture");
    EXPECT_TRUE(PictureNames::IsStretched("bar[stretch]"));
    EXPECT_FALSE(PictureNames::IsStretched("bar[Stretch]"));
    EXPECT_FALSE(PictureNames::IsStretched("bar"));
}

TEST_F(DownloadTest, ContentOfAFinishedFetch) {
    PutShipped("t.txt", "\xEF\xBB\xBFwith mark");
    const Engine::FetchResult good = Engine::Fetcher::FetchNow((Shipped() / "t.txt").string());
    const Engine::FetchResult bad = Engine::Fetcher::FetchNow((Shipped() / "none.txt").string());
    EXPECT_EQ(Download::GetTextFromWWW(good), "with mark");
    EXPECT_EQ(Download::GetBytesFromWWW(good).size(), 12u);
    EXPECT_EQ(Download::GetTextFromWWW(bad), "");
    EXPECT_TRUE(Download::GetBytesFromWWW(bad).empty());
    EXPECT_EQ(Download::GetTextureFromWWW(bad), nullptr);
    EXPECT_EQ(Download::GetTextureFromWWW(good), nullptr) << "text is no picture";
    EXPECT_EQ(Download::GetSpriteFromTexture(nullptr), nullptr);
}

}  // namespace
