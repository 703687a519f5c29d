#include "platform/desktop/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace Engine {

namespace {

using Clock = std::chrono::steady_clock;

bool IsExecutable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Starts the program with its standard output on a pipe (read end in `readFd`) and its standard
// input and error on /dev/null. The pid, or -1 with `error` set.
int Spawn(const std::vector<std::string>& arguments, int& readFd, std::string& error) {
    if (arguments.empty()) {
        error = "no program given";
        return -1;
    }
    const std::string program = FindProgram(arguments[0]);
    if (program.empty()) {
        error = arguments[0] + " is not installed";
        return -1;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int status = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (status != 0) {
        close(pipeFds[0]);
        error = arguments[0] + " cannot be started: " + std::strerror(status);
        return -1;
    }
    fcntl(pipeFds[0], F_SETFL, fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    readFd = pipeFds[0];
    return pid;
}

// Reads what is there; false at the end of the output.
bool Drain(int fd, std::string& into) {
    char chunk[4096];
    while (true) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) return false;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

void EndChild(int pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

std::string FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos) return IsExecutable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + name;
        if (IsExecutable(candidate)) return candidate;
    }
    return {};
}

ProgramResult RunProgram(const std::vector<std::string>& arguments, double timeoutSeconds) {
    ProgramResult result;
    int fd = -1;
    const int pid = Spawn(arguments, fd, result.error);
    if (pid < 0) return result;
    result.started = true;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            result.timedOut = true;
            break;
        }
        pollfd entry{fd, POLLIN, 0};
        poll(&entry, 1, static_cast<int>(std::min<long long>(left, 200)));
        open = Drain(fd, result.output);
    }
    close(fd);
    if (result.timedOut) {
        EndChild(pid);
        result.error = arguments[0] + " did not finish within " + std::to_string(static_cast<int>(timeoutSeconds)) + " s";
        return result;
    }
    int status = 0;
    // The output is closed: the child is ending; give it the rest of the time to do so.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            EndChild(pid);
            result.timedOut = true;
            result.error = arguments[0] + " did not finish within " + std::to_string(static_cast<int>(timeoutSeconds)) + " s";
            return result;
        }
        usleep(5000);
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ProgramStream::ProgramStream(const std::vector<std::string>& arguments) {
    std::string error;
    pid_ = Spawn(arguments, fd_, error);
}

ProgramStream::~ProgramStream() {
    if (fd_ >= 0) close(fd_);
    EndChild(pid_);
}

bool ProgramStream::ReadLine(std::string& line, double timeoutSeconds) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    while (true) {
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        if (fd_ < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd entry{fd_, POLLIN, 0};
        poll(&entry, 1, static_cast<int>(std::min<long long>(left, 200)));
        if (!Drain(fd_, buffer_)) {
            close(fd_);
            fd_ = -1;
        }
    }
}

}  // namespace Engine
