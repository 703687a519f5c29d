#pragma once
// The parsed form of one menu command text:
//   command:  action | action "(" argument { "," argument } ")"
//   argument: subject | subject "." filterFunction "(" name "=" value { "&&" name "=" value } ")"
// There is no nesting and no quoting: a "," inside a filter's parentheses ends the argument, and a
// filter holds at most its first ")". Nothing is trimmed; spaces belong to names and values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Utilities {

class ActionString {
public:
    struct ActionArguments {
        std::string subject;
        // Absent when the argument has no ".".
        std::optional<std::string> filterFunction;
        // Alternating names and values; absent when the argument has no ".". Empty pieces are
        // dropped, so "a=&&b=2" gives a, b, 2.
        std::optional<std::vector<std::string>> filterArguments;
    };

    std::string action;
    // Absent for a command without parentheses; empty for "action()".
    std::optional<std::vector<ActionArguments>> arguments;

    ActionString() = default;
    explicit ActionString(std::string_view codedActionString) { ParseActionString(codedActionString); }

    // Parses `command` into this object and writes the parse trace to the info log.
    void ParseActionString(std::string_view command);
    static ActionArguments ParseArgumentForFilters(std::string_view command);
};

}  // namespace Quorvel::Utilities
