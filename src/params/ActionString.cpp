#include "params/ActionString.h"

#include "params/DebugTools.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"

namespace Quorvel::Utilities {

namespace {

// The text after `open` up to `close` (exclusive); up to the end when there is no `close`.
std::string_view Between(std::string_view text, std::size_t open, std::size_t close) {
    if (close == std::string_view::npos || close < open) return text.substr(open + 1);
    return text.substr(open + 1, close - open - 1);
}

}  // namespace

void ActionString::ParseActionString(std::string_view command) {
    const std::string commandText(command);
    DebugTools::CreateLog("ParseActionString(" + commandText + ")");
    arguments.reset();
    const std::size_t open = command.find('(');
    if (open == std::string_view::npos) {
        action = commandText;
        DebugTools::AppendLog("is simple command: " + commandText);
    } else {
        action = std::string(command.substr(0, open));
        DebugTools::AppendLog("action: " + action);
        // The arguments run to the last ")"; a text that never closes runs to its end.
        const std::string_view argumentText = Between(command, open, command.rfind(')'));
        DebugTools::AppendLog("argument: " + (argumentText.empty() ? std::string("void") : std::string(argumentText)));
        const std::vector<std::string> rawArguments = Tools::SplitAtAny(argumentText, {","});
        arguments.emplace();
        for (std::size_t i = 0; i < rawArguments.size(); ++i) {
            DebugTools::AppendLog("rawArguments[" + std::to_string(i) + "]: " + rawArguments[i]);
            arguments->push_back(ParseArgumentForFilters(rawArguments[i]));
        }
    }
    Engine::Log::Info(DebugTools::GetLogItem());
}

ActionString::ActionArguments ActionString::ParseArgumentForFilters(std::string_view command) {
    ActionArguments argument;
    const std::size_t dot = command.find('.');
    if (dot == std::string_view::npos) {
        argument.subject = std::string(command);
        return argument;
    }
    argument.subject = std::string(command.substr(0, dot));
    // The filter's "(" and ")" are looked for after the ".", so that a stray parenthesis in the
    // subject cannot give a negative span; a filter without "(" has no arguments, one without ")"
    // runs to the end.
    const std::size_t open = command.find('(', dot + 1);
    if (open == std::string_view::npos) {
        argument.filterFunction = std::string(command.substr(dot + 1));
        argument.filterArguments.emplace();
        return argument;
    }
    argument.filterFunction = std::string(command.substr(dot + 1, open - dot - 1));
    const std::string_view filterText = Between(command, open, command.find(')', open + 1));
    argument.filterArguments = Tools::SplitAtAny(filterText, {"=", "&&"});
    return argument;
}

}  // namespace Quorvel::Utilities
