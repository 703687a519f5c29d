#pragma once
// Splitting helpers shared by the coded-string, action-string and row-splitting code.
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Tools {

// Splits at every `separator` character and keeps empty pieces: "a|" gives "a" and "".
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator);

// Splits at every occurrence of any of `separators` and drops empty pieces. At each position the
// first separator in the list that matches wins; empty separators are ignored.
std::vector<std::string> SplitAtAny(std::string_view text, const std::vector<std::string>& separators);

}  // namespace Quorvel::Tools
