#pragma once
// Ordered string ids with colour values. The empty value is the bag's own `defaultColor` (white
// unless changed), compared with Engine::Color's approximate equality.
#include <string_view>

#include "params/ParameterBag.h"
#include "platform/core/Color.h"

namespace Quorvel::DynamicParameters {

class ColorParameters : public ParameterBag<ColorParameters, Engine::Color> {
public:
    Engine::Color defaultColor = Engine::Color::White();

    ColorParameters() = default;

    bool IsEmptyValue(const Engine::Color& value) const { return value == defaultColor; }
    Engine::Color EmptyValue() const { return defaultColor; }

    using ParameterBag::FindIndexFor;
    // Index of the first value equal to `value` (approximate colour equality), or -1.
    int FindIndexFor(const Engine::Color& value) const { return FindFirstValue(value); }

    // Exact id lookup: a "*" is part of the id here, not a pattern.
    bool ContainsID(std::string_view pID) const { return FindIndexFor(pID) >= 0; }

    // Removes every entry whose value equals `defaultColor`.
    void RemoveNullValueEntries();
};

}  // namespace Quorvel::DynamicParameters
