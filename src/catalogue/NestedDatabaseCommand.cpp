#include "catalogue/NestedDatabaseCommand.h"

#include <vector>

#include "params/StringTools.h"
#include "platform/core/Log.h"

namespace Quorvel::Database {

namespace {

// The pieces of `text` between occurrences of "SELECT" or "FROM", empty pieces kept.
std::vector<std::string> SplitAtKeywords(const std::string& text) {
    static const std::string keywords[] = {"SELECT", "FROM"};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        bool matched = false;
        for (const std::string& keyword : keywords) {
            if (text.compare(at, keyword.size(), keyword) == 0) {
                pieces.push_back(text.substr(start, at - start));
                at += keyword.size();
                start = at;
                matched = true;
                break;
            }
        }
        if (!matched) ++at;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string RemoveAll(std::string text, const std::string& part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

void NestedDatabaseCommand::SetMainCommand(const std::string& command) {
    if (command == mainCommand) return;
    mainCommand = command;
    onCommandChanged.Invoke(GenerateCommand());
}

void NestedDatabaseCommand::SetNestedCommand(const std::string& command) {
    if (command == nestedCommand) return;
    nestedCommand = command;
    onCommandChanged.Invoke(GenerateCommand());
}

std::string NestedDatabaseCommand::GenerateCommand() const {
    return Combine(mainCommand.empty() ? defaultMainCommand : mainCommand,
                   nestedCommand.empty() ? defaultNestedCommand : nestedCommand);
}

std::string NestedDatabaseCommand::Combine(const std::string& main, const std::string& nested) {
    const std::vector<std::string> pieces = SplitAtKeywords(nested);
    if (pieces.size() < 2) {
        Engine::Log::Warning("NestedDatabaseCommand: no column to nest in \"" + nested + "\"");
        return main;
    }
    const std::string column = RemoveAll(std::string(Tools::StringTools::TrimWhiteSpace(pieces[1])), "DISTINCT ");

    std::size_t insertAt = main.find("GROUP BY");
    if (insertAt == std::string::npos) insertAt = main.find("ORDER BY");
    if (insertAt == std::string::npos) insertAt = main.size();
    const std::string inserted =
        std::string(main.find("WHERE") != std::string::npos ? " AND " : " WHERE ") + column + " IN (" + nested + ")";

    std::string combined = main;
    combined.insert(insertAt, inserted);
    return combined;
}

void NestedDatabaseCommand::Reset() {
    mainCommand.clear();
    nestedCommand.clear();
}

void NestedDatabaseCommand::OnEnable() {
    try {
        onCommandChanged.Invoke(GenerateCommand());
    } catch (const std::exception& error) {
        Engine::Log::Error("NestedDatabaseCommand " + (GetObject() ? GetObject()->name : std::string()) + ": " + error.what());
    }
}

}  // namespace Quorvel::Database
