#pragma once
// Floating-point text conversions with the contract of std::to_chars / std::from_chars (C locale,
// shortest round-trip text, the same error codes), for C++ libraries that have only the integer
// ones (the browser build's libc++ 13). Integers keep using std::to_chars / std::from_chars.
#include <charconv>

namespace Engine::Compat {

// Shortest text that reads back as the same value: fixed or scientific, whichever is shorter
// (fixed on a tie), like std::to_chars(first, last, value).
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// Shortest round-trip text in the given notation (fixed or scientific; general as plain).
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result ToChars(char* first, char* last, float value, std::chars_format format);
// `precision` digits after the point (scientific, fixed) or significant digits (general), as
// printf's %e, %f and %g in the C locale.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);

// Reads the longest number at `first` in the given notation; on overflow or underflow returns
// result_out_of_range and leaves `value` as it was, on no number invalid_argument.
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace Engine::Compat
