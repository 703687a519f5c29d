#pragma once
// Plain-text log lines at three levels. Lines go to every sink (stderr by default); a filter can
// drop info or warning lines before they reach the sinks. Tests use Log::Capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Log {

enum class Level { Info = 0, Warning = 1, Error = 2 };

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// Drops info and/or warning lines (errors always pass).
void SetFilter(bool passInfo, bool passWarning);
bool PassesFilter(Level level);

// Verbose lines of development builds; components also have their own isLoggingEnabled switch.
void SetDevelopmentBuild(bool enabled);
bool IsDevelopmentBuild();

using Sink = std::function<void(Level, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);
// The default sink writes "[I] ", "[W] " or "[E] " and the text to stderr.
void SetDefaultSinkEnabled(bool enabled);

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it exists (after the filter).
class Capture {
public:
    explicit Capture(bool silenceDefaultSink = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Number of lines at `level` whose text equals `text` exactly.
    int Count(Level level, std::string_view text) const;
    bool Has(Level level, std::string_view text) const { return Count(level, text) > 0; }
    // Number of lines at `level` whose text contains `part`.
    int CountContaining(Level level, std::string_view part) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
    bool restoreDefault_;
};

}  // namespace Engine::Log
