/*
 * Script lines are cut up from the left: TakeWord trims, splits and hands back the remainder, and
 * Words repeats that until nothing is left.
 */
#include "ScriptText.h"

#include <charconv>

#include "platform/compat/Charconv.h"

namespace App {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string TakeWord(std::string& rest) {
    rest = Trim(rest);
    const auto end = rest.find_first_of(" \t");
    std::string word = rest.substr(0, end);
    // " tap 10 20" gives "tap" and leaves "10 20"; a last word leaves an empty rest.
    rest = end == std::string::npos ? std::string() : Trim(rest.substr(end));
    return word;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string rest = text;
    while (!rest.empty()) words.push_back(TakeWord(rest));
    // Text made only of blanks yields one empty word, which is dropped here.
    if (!words.empty() && words.back().empty()) words.pop_back();
    return words;
}

bool ReadInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // "12px" is refused because reading stops before the end, yet value already holds 12; callers
    // must not use it after false.
    return !word.empty() && ec == std::errc() && ptr == end;
}

bool ReadFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = Engine::Compat::FromChars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && ptr == end;
}

}  // namespace App
