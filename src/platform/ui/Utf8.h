#pragma once
// UTF-8 helpers for texts and typing. Invalid bytes decode as U+FFFD, one per byte.
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Utf8 {

std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codePoint);
// Number of code points.
int Length(std::string_view text);
// Removes the last code point (nothing for an empty text).
void PopBack(std::string& text);
// The first `count` code points.
std::string Left(std::string_view text, int count);

}  // namespace Engine::Utf8
