#pragma once
// A multi-line log entry built in steps and written by the caller when finished. There is one
// entry for the whole application: building two entries at the same time mixes them.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Quorvel {

// A component only so that the scene can carry it; it does nothing per frame.
class DebugTools : public Engine::ComponentOf<DebugTools> {
public:
    // The entry being built.
    static std::string currentLogEntry;

    // Starts a new entry: id + ":".
    static void CreateLog(std::string_view id);
    // Adds a line to the entry.
    static void AppendLog(std::string_view log);
    static const std::string& GetLogItem() { return currentLogEntry; }

    // Does nothing: the callers write the finished entry to the log themselves.
    void PublishLogEntry() {}
};

}  // namespace Quorvel
