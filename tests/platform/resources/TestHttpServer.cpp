#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace ResourcesTest {

namespace {

constexpr int pollStepMs = 20;
constexpr auto clientTimeLimit = std::chrono::seconds(3);

bool WaitReadable(int fd, const std::atomic<bool>& stop, std::chrono::steady_clock::time_point deadline) {
    while (!stop.load() && std::chrono::steady_clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, pollStepMs);
        if (ready > 0) return true;
        if (ready < 0) return false;
    }
    return false;
}

void SendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

TestHttpServer::TestHttpServer(std::map<std::string, HttpRoute> routes, int maxRequests)
    : routes_(std::move(routes)), maxRequests_(maxRequests) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind/listen failed");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> TestHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> TestHttpServer::RequestHeads() const {
    std::lock_guard lock(mutex_);
    return heads_;
}

std::string TestHttpServer::Response(int status, const std::string& body, const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

void TestHttpServer::Run() {
    int served = 0;
    while (!stop_.load() && served < maxRequests_) {
        pollfd entry{listener_, POLLIN, 0};
        if (::poll(&entry, 1, pollStepMs) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++served;
        Serve(client);
        ::close(client);
    }
}

void TestHttpServer::Serve(int client) {
    const auto deadline = std::chrono::steady_clock::now() + clientTimeLimit;
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        if (!WaitReadable(client, stop_, deadline)) return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    const size_t methodEnd = head.find(' ');
    const size_t pathEnd = head.find(' ', methodEnd + 1);
    if (methodEnd == std::string::npos || pathEnd == std::string::npos) return;
    const std::string method = head.substr(0, methodEnd);
    const std::string path = head.substr(methodEnd + 1, pathEnd - methodEnd - 1);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(method + " " + path);
        heads_.push_back(head.substr(0, head.find("\r\n\r\n")));
    }
    const auto route = routes_.find(path);
    if (route == routes_.end()) {
        SendAll(client, Response(404, "no route"));
        return;
    }
    std::string response = route->second.response;
    if (method == "HEAD") {
        response = !route->second.headResponse.empty() ? route->second.headResponse
                                                        : response.substr(0, response.find("\r\n\r\n") + 4);
    }
    SendAll(client, response);
    if (route->second.holdOpen) {
        // Until the client closes (recv gives 0) or the time limit.
        while (WaitReadable(client, stop_, deadline)) {
            if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
    }
}

}  // namespace ResourcesTest
