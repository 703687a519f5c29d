#include "io/LogManager.h"

#include "platform/core/Log.h"

namespace Quorvel::IO {

void LogManager::Apply(LogType type) { Engine::Log::SetFilter(type == LogType::Log, type != LogType::Error); }

void LogTools::Log(const std::string& text) { Engine::Log::Info(text); }

void LogTools::LogList(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) Engine::Log::Info(text);
}

}  // namespace Quorvel::IO
