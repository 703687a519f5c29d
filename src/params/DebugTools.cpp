#include "params/DebugTools.h"

#include "platform/core/StaticState.h"

namespace Quorvel {

std::string DebugTools::currentLogEntry;

namespace {
const bool registered = Engine::StaticState::Register([] { DebugTools::currentLogEntry.clear(); });
}

void DebugTools::CreateLog(std::string_view id) {
    currentLogEntry = std::string(id) + ":";
}

void DebugTools::AppendLog(std::string_view log) {
    currentLogEntry += "\n";
    currentLogEntry += log;
}

}  // namespace Quorvel
