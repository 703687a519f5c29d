// The fetcher against a server the test runs on 127.0.0.1; nothing here leaves the machine.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "TestHttpServer.h"
#include "TestTlsServer.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/WebTransfers.h"
#include "support/TestSupport.h"

namespace {

using Engine::FetchOptions;
using Engine::Fetcher;
using Engine::FetchResult;
using ResourcesTest::HttpRoute;
using ResourcesTest::TestHttpServer;
using ResourcesTest::TestTlsServer;
using namespace std::chrono_literals;

std::string Chunked(int chunks, int chunkSize) {
    std::string body = "HTTP/1.1 200 X\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    char size[16];
    std::snprintf(size, sizeof size, "%x\r\n", chunkSize);
    for (int i = 0; i < chunks; ++i) body += size + std::string(static_cast<size_t>(chunkSize), 'c') + "\r\n";
    return body + "0\r\n\r\n";
}

std::string PngBytes() {
    Engine::Picture image(2, 2);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(200 - i);
    const auto png = Engine::ImageCodec::EncodePng(image);
    return std::string(png.bytes.begin(), png.bytes.end());
}

class FetcherHttpTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // A proxy set in the environment must not see the test's requests.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
    }

    FetcherHttpTest()
        : server({
              {"/ok", {TestHttpServer::Response(200, "hello web")}},
              {"/missing", {TestHttpServer::Response(404, "gone")}},
              {"/broken", {TestHttpServer::Response(500, "oops")}},
              {"/cut", {"HTTP/1.1 200 X\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n" + std::string(100, 'x')}},
              {"/big", {TestHttpServer::Response(200, std::string(5000, 'b'))}},
              {"/big-chunked", {Chunked(5, 1000)}},
              {"/small-chunked", {Chunked(2, 100)}},
              {"/redirect", {TestHttpServer::Response(302, "", "Location: /ok\r\n")}},
              {"/loop", {TestHttpServer::Response(302, "", "Location: /loop\r\n")}},
              {"/to-file", {TestHttpServer::Response(302, "", "Location: file:///etc/passwd\r\n")}},
              // Nothing listens on port 1: the redirection is followed and the connection fails.
              {"/to-https", {TestHttpServer::Response(302, "", "Location: https://127.0.0.1:1/ok\r\n")}},
              {"/closed", {""}},  // accepted and closed before any status line
              {"/slow", {"", true}},
              {"/pic", {TestHttpServer::Response(200, PngBytes())}},
          }) {
        options.timeout = 2s;
        options.connectTimeout = 1s;
        options.sizeLimit = 1000;
    }

    // Runs DeliverFinished until `done` or the time limit.
    static bool DeliverUntil(Fetcher& fetcher, const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            fetcher.DeliverFinished();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    FetchResult FetchAndWait(Fetcher& fetcher, const std::string& path, const FetchOptions& fetchOptions) {
        FetchResult result;
        bool called = false;
        auto handle = fetcher.Fetch(server.Url(path), fetchOptions, [&](const FetchResult& r) {
            result = r;
            called = true;
        });
        EXPECT_TRUE(DeliverUntil(fetcher, [&] { return called; })) << path;
        EXPECT_TRUE(handle.IsDone()) << path;
        return result;
    }

    TestHttpServer server;
    FetchOptions options;
};

TEST_F(FetcherHttpTest, AnswersBecomeResults) {
    constexpr int anyStatus = -1;
    struct Case {
        const char* path;
        bool succeeds;
        int status;
        const char* textOrErrorPart;
    };
    const Case cases[] = {
        {"/ok", true, 200, "hello web"},
        {"/redirect", true, 200, "hello web"},
        {"/small-chunked", true, 200, nullptr},
        {"/missing", false, 404, "HTTP 404"},
        {"/broken", false, 500, "HTTP 500"},
        {"/cut", false, 200, "Connection closed before the whole answer arrived"},
        {"/closed", false, 0, "Connection closed before any answer"},
        {"/big", false, anyStatus, "Size limit of 1000 bytes exceeded"},
        {"/big-chunked", false, 200, "Size limit of 1000 bytes exceeded"},
        {"/loop", false, 302, "More than 5 redirections"},
        {"/to-file", false, 302, "Redirection refused: its protocol is not allowed"},
        // An http request may go on to https (here it then fails to connect).
        {"/to-https", false, anyStatus, "port 1"},
        {"/nowhere", false, 404, "HTTP 404"},
    };
    Fetcher fetcher;
    for (const auto& c : cases) {
        const FetchResult result = FetchAndWait(fetcher, c.path, options);
        EXPECT_EQ(result.Succeeded(), c.succeeds) << c.path << ": " << result.error;
        if (c.status != anyStatus) {
            EXPECT_EQ(result.httpStatus, c.status) << c.path;
        }
        EXPECT_EQ(result.url, server.Url(c.path));
        if (c.succeeds) {
            if (c.textOrErrorPart) {
                EXPECT_EQ(result.Text(), c.textOrErrorPart) << c.path;
            }
        } else {
            ASSERT_NE(c.textOrErrorPart, nullptr) << c.path;
            ASSERT_NE(std::string_view(c.textOrErrorPart), "") << c.path;
            EXPECT_NE(result.error.find(c.textOrErrorPart), std::string::npos) << c.path << ": " << result.error;
            EXPECT_TRUE(result.bytes.empty()) << c.path;
        }
    }
    // The redirection loop stopped after the allowed number of redirections.
    int loops = 0;
    for (const auto& request : server.Requests()) loops += request == "GET /loop" ? 1 : 0;
    EXPECT_EQ(loops, 1 + options.maxRedirects);
    // The redirection to a local file was not followed.
    for (const auto& request : server.Requests()) EXPECT_EQ(request.find("passwd"), std::string::npos);
}

TEST_F(FetcherHttpTest, RedirectionNotFollowedIsAFailure) {
    Fetcher fetcher;
    options.followRedirects = false;
    const FetchResult result = FetchAndWait(fetcher, "/redirect", options);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.httpStatus, 302);
    EXPECT_NE(result.error.find("HTTP 302"), std::string::npos);
}

TEST_F(FetcherHttpTest, SilentServerTimesOut) {
    Fetcher fetcher;
    options.timeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const FetchResult result = FetchAndWait(fetcher, "/slow", options);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(FetcherHttpTest, FinishedTransfersWaitForDeliverFinished) {
    Fetcher fetcher;
    bool called = false;
    fetcher.Fetch(server.Url("/ok"), options, [&](const FetchResult&) { called = true; });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!fetcher.HasFinished() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(fetcher.HasFinished());
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(called);
    EXPECT_EQ(fetcher.DeliverFinished(), 1u);
    EXPECT_TRUE(called);
}

TEST_F(FetcherHttpTest, PicturesAreDecoded) {
    Fetcher fetcher;
    options.decodeImage = true;
    const FetchResult picture = FetchAndWait(fetcher, "/pic", options);
    ASSERT_TRUE(picture.Succeeded()) << picture.error;
    EXPECT_EQ(picture.image.width, 2);
    EXPECT_EQ(picture.image.pixels[0], 200);
    const FetchResult text = FetchAndWait(fetcher, "/ok", options);
    EXPECT_FALSE(text.Succeeded());
    EXPECT_NE(text.error.find("decode"), std::string::npos);
}

TEST_F(FetcherHttpTest, ExistsAsksWithHead) {
    Fetcher fetcher;
    fetcher.SetDefaultOptions(options);
    int ok = -1;
    int missing = -1;
    fetcher.Exists(server.Url("/ok"), [&](bool exists) { ok = exists; });
    fetcher.Exists(server.Url("/missing"), [&](bool exists) { missing = exists; });
    EXPECT_EQ(ok, -1);
    ASSERT_TRUE(DeliverUntil(fetcher, [&] { return ok != -1 && missing != -1; }));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(missing, 0);
    const auto requests = server.Requests();
    EXPECT_NE(std::find(requests.begin(), requests.end(), "HEAD /ok"), requests.end());
}

TEST_F(FetcherHttpTest, ExistsAsksForTheFirstByteWhenHeadIsRefused) {
    const std::string refused405 = TestHttpServer::Response(405, "", "Allow: GET\r\n");
    const std::string refused501 = TestHttpServer::Response(501, "");
    TestHttpServer picky({
        {"/ranged",
         {"HTTP/1.1 206 X\r\nContent-Range: bytes 0-0/5000\r\nContent-Length: 1\r\nConnection: close\r\n\r\nr", false, refused405}},
        // Ignores the range and sends more than the size limit: only the first byte is wanted.
        {"/whole", {TestHttpServer::Response(200, std::string(5000, 'w')), false, refused501}},
        {"/empty", {TestHttpServer::Response(416, "", "Content-Range: bytes */0\r\n"), false, refused405}},
        {"/gone", {TestHttpServer::Response(404, "gone"), false, refused405}},
        {"/forbidden", {TestHttpServer::Response(200, "f"), false, TestHttpServer::Response(403, "")}},
        {"/plain", {TestHttpServer::Response(200, "plain")}},
    });
    struct Case {
        const char* path;
        bool exists;
        bool asksWithGet;
    };
    const Case cases[] = {
        {"/ranged", true, true},  {"/whole", true, true},      {"/empty", true, true},
        {"/gone", false, true},   {"/forbidden", false, false}, {"/plain", true, false},
    };
    Fetcher fetcher;
    fetcher.SetDefaultOptions(options);
    for (const Case& c : cases) {
        int answer = -1;
        fetcher.Exists(picky.Url(c.path), [&](bool exists) { answer = exists; });
        ASSERT_TRUE(DeliverUntil(fetcher, [&] { return answer != -1; })) << c.path;
        EXPECT_EQ(answer, c.exists ? 1 : 0) << c.path;

        std::vector<std::string> heads;
        for (const std::string& head : picky.RequestHeads()) {
            if (head.rfind(std::string("HEAD ") + c.path + " ", 0) == 0 || head.rfind(std::string("GET ") + c.path + " ", 0) == 0)
                heads.push_back(head);
        }
        ASSERT_EQ(heads.size(), c.asksWithGet ? 2u : 1u) << c.path;
        EXPECT_EQ(heads[0].rfind("HEAD ", 0), 0u) << c.path;
        if (c.asksWithGet) {
            EXPECT_EQ(heads[1].rfind("GET ", 0), 0u) << c.path;
            EXPECT_NE(heads[1].find("\r\nRange: bytes=0-0"), std::string::npos) << heads[1];
        }
    }
}

TEST(WebTransfersTest, HttpsRequestsStayOnHttps) {
    struct Case {
        const char* url;
        const char* protocols;
    };
    const Case cases[] = {
        {"https://host/x", "https"},
        {"HTTPS://host/x", "https"},
        {"http://host/x", "http,https"},
        {"HTTP://host/x", "http,https"},
    };
    for (const Case& c : cases) EXPECT_STREQ(Engine::WebTransfers::AllowedProtocols(c.url), c.protocols) << c.url;
}

// Certificates are checked: a server whose certificate nobody vouches for gets no request, and
// nothing of its answer comes through.
TEST_F(FetcherHttpTest, SelfSignedCertificateIsRefused) {
    TestSupport::TempDir folder;
    std::optional<TestTlsServer> tls;
    ASSERT_NO_THROW(tls.emplace(folder.Path()));
    const std::string url = tls->Url("/page");
    Fetcher fetcher;
    FetchResult result;
    bool called = false;
    auto handle = fetcher.Fetch(url, options, [&](const FetchResult& r) {
        result = r;
        called = true;
    });
    ASSERT_TRUE(DeliverUntil(fetcher, [&] { return called; }));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(result.url, url);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_EQ(result.httpStatus, 0);  // no answer came
    EXPECT_TRUE(result.bytes.empty());
    EXPECT_EQ(result.error.rfind("The server's certificate could not be verified (", 0), 0u) << result.error;
    EXPECT_NE(result.error.find("SSL certificate problem"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("self-signed certificate"), std::string::npos) << result.error;
}

TEST_F(FetcherHttpTest, CancelAbortsTheTransfer) {
    Fetcher fetcher;
    options.timeout = 5s;
    bool called = false;
    auto handle = fetcher.Fetch(server.Url("/slow"), options, [&](const FetchResult&) { called = true; });
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    ASSERT_EQ(server.Requests().size(), 1u);
    handle.Cancel();
    // The server serves one connection at a time: /ok only gets through once /slow was dropped.
    options.timeout = 1s;
    const FetchResult next = FetchAndWait(fetcher, "/ok", options);
    EXPECT_TRUE(next.Succeeded()) << next.error;
    EXPECT_FALSE(called);
    EXPECT_FALSE(handle.IsDone());
}

TEST_F(FetcherHttpTest, DestroyingTheFetcherStopsRunningTransfers) {
    const auto start = std::chrono::steady_clock::now();
    bool called = false;
    {
        Fetcher fetcher;
        options.timeout = 5s;
        fetcher.Fetch(server.Url("/slow"), options, [&](const FetchResult&) { called = true; });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (server.Requests().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(called);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

}  // namespace
