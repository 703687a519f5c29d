#pragma once
// Reference points of a bounding box. The formulas of the catalogue name the members by their
// text, so the names and numbers are fixed. The axis of a member is the first letter of its name;
// OnTheSpot has none.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quorvel::Enums {

enum class Alignment : std::int32_t {
    xLeft = 0,      // min.x
    xCenter = 1,    // centre.x
    xRight = 2,     // max.x
    OnTheSpot = 3,  // no reference point: offset zero
    yTop = 4,       // max.y
    yMiddle = 5,    // centre.y
    yBottom = 6,    // min.y
    zFront = 7,     // max.z
    zBack = 8,      // min.z
    zMiddle = 9,    // centre.z
    xSize = 10,     // size.x in AdjustSize only
    ySize = 11,     // size.y in AdjustSize only
    zSize = 12,     // no reference coordinate anywhere
};

inline constexpr std::array<std::string_view, 13> kAlignmentNames = {
    "xLeft", "xCenter", "xRight", "OnTheSpot", "yTop", "yMiddle", "yBottom",
    "zFront", "zBack", "zMiddle", "xSize", "ySize", "zSize"};

// The member's text ("xLeft", ...); empty for a value outside the enumeration.
constexpr std::string_view GetAlignmentName(Alignment alignment) {
    const auto index = static_cast<std::int32_t>(alignment);
    return index >= 0 && index < static_cast<std::int32_t>(kAlignmentNames.size()) ? kAlignmentNames[static_cast<std::size_t>(index)]
                                                                                   : std::string_view{};
}

// The member whose text equals `name` exactly (case-sensitive); none otherwise.
constexpr std::optional<Alignment> ParseAlignmentName(std::string_view name) {
    for (std::size_t i = 0; i < kAlignmentNames.size(); ++i)
        if (kAlignmentNames[i] == name) return static_cast<Alignment>(i);
    return std::nullopt;
}

}  // namespace Quorvel::Enums
