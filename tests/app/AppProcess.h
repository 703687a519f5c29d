#pragma once
// Runs the built program as a user would, without any display, and gives its exit status and
// everything it wrote.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace AppTest {

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command line and keeps everything it wrote to its output.
inline ProcessResult RunCommand(const std::string& command) {
    ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline ProcessResult RunApp(const std::string& arguments, const std::string& environment = "") {
    return RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + environment + " " + QUORVEL_APP_EXECUTABLE + " " + arguments +
                      " 2>&1");
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace AppTest
