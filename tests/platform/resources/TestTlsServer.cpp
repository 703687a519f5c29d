#include "TestTlsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "support/TestSupport.h"

namespace ResourcesTest {

namespace {

using namespace std::chrono_literals;

constexpr auto pollStep = 10ms;
constexpr auto certificateTimeLimit = 10s;
constexpr auto startTimeLimit = 5s;
// The port is free when picked but another process may take it before the server binds it.
constexpr int startAttempts = 3;

std::string FindTool(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    throw std::runtime_error("the '" + name + "' tool is not on PATH (scripts/setup.sh installs it)");
}

// A port nothing listens on right now, from the kernel's ephemeral range.
int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool ok = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(probe);
    if (!ok) throw std::runtime_error("cannot find a free port");
    return ntohs(address.sin_port);
}

bool Accepts(int port) {
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(client);
    return connected;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& log) {
    // Everything the child needs is made before fork: between fork and exec only
    // async-signal-safe calls are allowed, since other threads of the test may hold locks.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (input < 0 || output < 0) {
        if (input >= 0) ::close(input);
        if (output >= 0) ::close(output);
        throw std::runtime_error("cannot open the child's input or log " + log.string());
    }
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);  // the parent died before the line above
        ::dup2(input, STDIN_FILENO);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        ::close_range(3, ~0U, 0);  // no socket or file of the test leaks into the child
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(input);
    ::close(output);
    if (child < 0) throw std::runtime_error("fork failed");
    pid_ = child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) {
    other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Kill();
        pid_ = other.pid_;
        status_ = other.status_;
        other.pid_ = -1;
    }
    return *this;
}

bool ChildProcess::Running() {
    if (pid_ < 0) return false;
    int status = 0;
    pid_t reaped = 0;
    do {
        reaped = ::waitpid(pid_, &status, WNOHANG);
    } while (reaped < 0 && errno == EINTR);
    if (reaped == 0) return true;
    status_ = status;
    pid_ = -1;
    return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(pollStep);
    }
    return status_;
}

void ChildProcess::Kill() {
    if (pid_ < 0) return;
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

TestTlsServer::TestTlsServer(const std::filesystem::path& folder) {
    const std::string openssl = FindTool("openssl");
    const std::string key = (folder / "server-key.pem").string();
    const std::string certificate = (folder / "server-cert.pem").string();
    const auto log = folder / "openssl.log";

    // An EC key: an RSA key takes from 0.1 s to over a second to make, which would make the
    // test slow on a busy machine; the certificate check is the same for both.
    ChildProcess maker(openssl,
                       {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                        "/CN=127.0.0.1", "-days", "1", "-keyout", key, "-out", certificate},
                       log);
    const std::optional<int> made = maker.WaitForExit(certificateTimeLimit);
    if (!made) throw std::runtime_error("openssl req did not finish in time: " + TestSupport::ReadTextFile(log));
    if (!WIFEXITED(*made) || WEXITSTATUS(*made) != 0)
        throw std::runtime_error("openssl req failed: " + TestSupport::ReadTextFile(log));

    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        port_ = FreePort();
        server_ = ChildProcess(openssl,
                               {"s_server", "-accept", "127.0.0.1:" + std::to_string(port_), "-cert", certificate,
                                "-key", key, "-www", "-quiet"},
                               log);
        const auto deadline = std::chrono::steady_clock::now() + startTimeLimit;
        while (server_.Running()) {
            if (Accepts(port_)) return;
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("openssl s_server does not accept connections on port " +
                                         std::to_string(port_) + " after " +
                                         std::to_string(std::chrono::seconds(startTimeLimit).count()) +
                                         " s: " + TestSupport::ReadTextFile(log));
            }
            std::this_thread::sleep_for(pollStep);
        }
        // It ended at once, most likely because the port was taken meanwhile: try another one.
    }
    throw std::runtime_error("openssl s_server ended at start " + std::to_string(startAttempts) +
                             " times: " + TestSupport::ReadTextFile(log));
}

std::string TestTlsServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace ResourcesTest
