#pragma once
// The four id tests of the bags' partial-id searches. Case-sensitive, no trimming.
#include <string_view>

namespace Quorvel::DynamicParameters {

enum class PartialString {
    Identical = 0,
    StartsWith = 1,
    Contains = 2,
    EndsWith = 3,
};

// True when `id` passes `test` against `text`.
constexpr bool PassesPartialString(PartialString test, std::string_view id, std::string_view text) {
    switch (test) {
        case PartialString::Identical: return id == text;
        case PartialString::StartsWith: return id.starts_with(text);
        case PartialString::Contains: return id.find(text) != std::string_view::npos;
        case PartialString::EndsWith: return id.ends_with(text);
    }
    return false;
}

}  // namespace Quorvel::DynamicParameters
