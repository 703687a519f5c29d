#pragma once
// The log level of the run: when it wakes, the log filter lets through what `debugLogType` names
// (all messages by default); `releaseLogType` (warnings and errors) is the level meant for release
// builds. LogTools writes texts as information lines.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace Quorvel::IO {

enum class LogType { Error = 0, Warning = 2, Log = 3 };  // the most verbose level let through

class LogManager : public Engine::ComponentOf<LogManager> {
public:
    LogType releaseLogType = LogType::Warning;
    LogType debugLogType = LogType::Log;

    static void Apply(LogType type);

protected:
    void Awake() override { Apply(debugLogType); }
};

class LogTools {
public:
    static void Log(const std::string& text);
    static void StaticLog(const std::string& text) { Log(text); }
    static void LogList(const std::vector<std::string>& texts);
};

}  // namespace Quorvel::IO
