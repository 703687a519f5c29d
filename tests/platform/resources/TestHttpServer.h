#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) for the fetcher tests. Each route answers with
// fixed raw bytes and then closes the connection, which is enough to play a good answer, an error
// status, a connection cut in the middle of the body or a redirection. A route may instead hold
// the connection open (without answering) until the client gives up. The server handles one
// connection at a time, at most `maxRequests` in all, and stops with its destructor.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ResourcesTest {

struct HttpRoute {
    std::string response;  // raw bytes: status line, headers, body; empty: close without a word
    bool holdOpen = false;  // send `response` (may be empty), then wait for the client to close
    std::string headResponse{};  // the answer to HEAD when set; otherwise the head of `response`
};

class TestHttpServer {
public:
    explicit TestHttpServer(std::map<std::string, HttpRoute> routes, int maxRequests = 32);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;
    // "GET /a", "HEAD /b", in arrival order.
    std::vector<std::string> Requests() const;
    // The whole head of each request (request line and header lines), in arrival order.
    std::vector<std::string> RequestHeads() const;

    // A complete answer with Content-Length.
    static std::string Response(int status, const std::string& body, const std::string& extraHeaders = "");

private:
    void Run();
    void Serve(int client);

    std::map<std::string, HttpRoute> routes_;
    int maxRequests_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<std::string> heads_;
    std::thread thread_;
};

}  // namespace ResourcesTest
