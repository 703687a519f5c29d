// The configurator's entry point: reads the flags, sets the storage roots, and runs the frame loop
// until the window closes, the frame budget is spent, or (headless without a budget) a short
// fixed run is done.
#include <cstdio>
#include <string>
#include <vector>

#include "App.h"
#include "CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const App::ParseOutcome parsed = App::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvel: %s\n%s", parsed.error.c_str(), App::UsageText().c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(App::UsageText().c_str(), stdout);
        return 0;
    }
    return App::Run(parsed.options);
}
