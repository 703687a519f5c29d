#pragma once
// Number lists in square brackets, the text form the value records use in logs: "[1, 2.5, -3]".
// Numbers are written with a decimal point and as few digits as read back to the same float.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Configurator {

class RecordText {
public:
    // Shortest text that reads back to the same float ("inf", "-inf" and "nan" for infinities and not-a-number).
    static std::string FormatFloat(float value);
    // "[a, b, ...]" of the values in order.
    static std::string FormatList(const std::vector<float>& values);
    // The numbers of a bracketed list of exactly `count` numbers separated by commas; blanks around
    // the numbers and around the list are allowed. None for any other text.
    static std::optional<std::vector<float>> ParseList(std::string_view text, std::size_t count);
    // A whole text that is one number in the form FormatFloat writes (blanks around allowed).
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace Configurator
