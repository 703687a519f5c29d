#pragma once
// Bounds for JSON text that comes from outside (configuration, manifests, descriptions, models).
// The parsers and the code that walks or prints a parsed value recurse once per nesting level,
// so text nested deeper than `kMaxJsonDepth` is refused before it is parsed, and a value named in
// a message is shown by its kind and a short excerpt, never whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::JsonLimits {

inline constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in the text (strings skipped); counting stops as soon
// as it passes `stopAt`.
int Depth(std::string_view text, int stopAt = kMaxJsonDepth);

// "JSON nested deeper than 64 levels" when the text is nested deeper than `maxDepth`, else "".
std::string DepthError(std::string_view text, int maxDepth = kMaxJsonDepth);

// At most `maxBytes` of `text`, cut at a character boundary and marked with "..." when cut.
std::string Excerpt(std::string_view text, std::size_t maxBytes);

// A parsed value as a message names it: its kind and an excerpt of its JSON text, for example
// `object {"a": [1, 2, ...`. Works with any nlohmann::basic_json.
template <class Json>
std::string Describe(const Json& value, std::size_t maxBytes = 40) {
    return std::string(value.type_name()) + " " + Excerpt(value.dump(), maxBytes);
}

}  // namespace Engine::JsonLimits
