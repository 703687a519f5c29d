#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine::Log {

namespace {
struct State {
    bool passInfo = true;
    bool passWarning = true;
    bool developmentBuild = false;
    bool defaultSink = true;
    int nextSinkId = 1;
    std::vector<std::pair<int, Sink>> sinks;
};

State& GetState() {
    static State state;
    return state;
}

const char* Prefix(Level level) {
    switch (level) {
        case Level::Info: return "[I] ";
        case Level::Warning: return "[W] ";
        case Level::Error: return "[E] ";
    }
    return "";
}
}  // namespace

bool PassesFilter(Level level) {
    const State& state = GetState();
    if (level == Level::Info) return state.passInfo;
    if (level == Level::Warning) return state.passWarning;
    return true;
}

void Write(Level level, std::string_view text) {
    State& state = GetState();
    if (!PassesFilter(level)) return;
    if (state.defaultSink) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    // A sink may remove itself while being called: iterate over a copy.
    const auto sinks = state.sinks;
    for (const auto& [id, sink] : sinks) sink(level, text);
}

void SetFilter(bool passInfo, bool passWarning) {
    GetState().passInfo = passInfo;
    GetState().passWarning = passWarning;
}

void SetDevelopmentBuild(bool enabled) { GetState().developmentBuild = enabled; }
bool IsDevelopmentBuild() { return GetState().developmentBuild; }

int AddSink(Sink sink) {
    State& state = GetState();
    const int id = state.nextSinkId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id) {
    auto& sinks = GetState().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void SetDefaultSinkEnabled(bool enabled) { GetState().defaultSink = enabled; }

Capture::Capture(bool silenceDefaultSink) : restoreDefault_(false) {
    if (silenceDefaultSink && GetState().defaultSink) {
        GetState().defaultSink = false;
        restoreDefault_ = true;
    }
    sinkId_ = AddSink([this](Level level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

Capture::~Capture() {
    RemoveSink(sinkId_);
    if (restoreDefault_) GetState().defaultSink = true;
}

int Capture::Count(Level level, std::string_view text) const {
    int count = 0;
    for (const Line& line : lines_)
        if (line.level == level && line.text == text) ++count;
    return count;
}

int Capture::CountContaining(Level level, std::string_view part) const {
    int count = 0;
    for (const Line& line : lines_)
        if (line.level == level && line.text.find(part) != std::string::npos) ++count;
    return count;
}

}  // namespace Engine::Log
