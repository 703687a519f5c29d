#pragma once
// Value texts of the plain-record XML files: floats in the round-trip form of the runtime that
// wrote the first files ("0.1", "1E-05", "3.40282347E+38", "-0", "NaN", "INF", "-INF"), integers
// and booleans. The parsers take what that runtime's reader takes (surrounding blanks, "Infinity",
// a lower-case "e", a leading "+", ".5", "5.") and refuse the rest ("inf", "1,5", "", "1E+39").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Xml {

std::string FloatText(float value);
std::optional<float> ParseFloat(std::string_view text);

std::string IntText(std::int32_t value);
std::optional<std::int32_t> ParseInt(std::string_view text);

inline const char* BoolText(bool value) { return value ? "true" : "false"; }
// "true", "false", "1" or "0".
std::optional<bool> ParseBool(std::string_view text);

}  // namespace Engine::Xml
