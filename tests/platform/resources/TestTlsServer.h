#pragma once
// An https server on 127.0.0.1 for the fetcher tests: the `openssl` tool makes a self-signed
// certificate for 127.0.0.1 in a folder the test owns and serves it with `openssl s_server -www`
// (a status page for every request) as a child process. The constructor returns once the port
// accepts connections and throws, with the tool's output, when the server does not come up.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ResourcesTest {

// A child process that never outlives its owner: the destructor kills and reaps it, and the
// kernel kills it if the thread that started it dies first (a crashed test leaves nothing behind).
// Its standard input is /dev/null; its output and errors are appended to `log`.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& log);
    ~ChildProcess() { Kill(); }
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // False once the process ended (it is then reaped).
    bool Running();
    // The wait status once the process ended within `limit`; nullopt if it still runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    void Kill();

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

class TestTlsServer {
public:
    explicit TestTlsServer(const std::filesystem::path& folder);
    TestTlsServer(const TestTlsServer&) = delete;
    TestTlsServer& operator=(const TestTlsServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;

private:
    ChildProcess server_;
    int port_ = 0;
};

}  // namespace ResourcesTest
