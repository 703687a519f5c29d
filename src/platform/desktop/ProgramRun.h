#pragma once
// Running a helper program of the desktop (a dialog, the mail composer, a D-Bus call) as a child
// process with its arguments given one by one (never through a shell, so no argument is ever
// read as a command), its standard output collected, and a time limit after which the child is
// ended. A program that is not installed is said so at once.
#include <string>
#include <vector>

namespace Engine {

struct ProgramResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    std::string output;  // standard output
    std::string error;   // why it did not run or finish; empty otherwise
};

// The program's full path when it is on PATH (or is itself a path to an executable); "" otherwise.
std::string FindProgram(const std::string& name);

ProgramResult RunProgram(const std::vector<std::string>& arguments, double timeoutSeconds);

// A child that keeps running while its output is read line by line (a D-Bus monitor).
class ProgramStream {
public:
    explicit ProgramStream(const std::vector<std::string>& arguments);
    ~ProgramStream();  // ends the child
    ProgramStream(const ProgramStream&) = delete;
    ProgramStream& operator=(const ProgramStream&) = delete;

    bool IsRunning() const { return pid_ > 0; }
    // The next complete line within the time left; false at the end or on time out.
    bool ReadLine(std::string& line, double timeoutSeconds);

private:
    int pid_ = -1;
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace Engine
