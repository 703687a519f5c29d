#pragma once
// The small text readers of script lines: blanks are spaces and tabs (and a line's carriage
// return), numbers are read whole or not at all.
#include <string>
#include <vector>

namespace App {

std::string Trim(const std::string& text);
// Splits off the first blank-separated word; `rest` is left trimmed.
std::string TakeWord(std::string& rest);
// Every blank-separated word of the text.
std::vector<std::string> Words(const std::string& text);
// True when the whole word is a number of that kind.
bool ReadInt(const std::string& word, int& value);
bool ReadFloat(const std::string& word, float& value);

}  // namespace App
