#pragma once
// Ordered string ids with 32-bit integer values; 0 is the empty value.
#include <cstdint>

#include "params/ParameterBag.h"
#include "params/SerializableIntParameters.h"

namespace Quorvel::DynamicParameters {

class IntParameters : public ParameterBag<IntParameters, std::int32_t> {
public:
    IntParameters() = default;

    static bool IsEmptyValue(std::int32_t value) { return value == 0; }
    static std::int32_t EmptyValue() { return 0; }

    using ParameterBag::FindIndexFor;
    // Index of the first value equal to `value`, or -1.
    int FindIndexFor(std::int32_t value) const { return FindFirstValue(value); }

    SerializableIntParameters ConvertToSerializableClass() const { return {idList, valuesList}; }
};

inline IntParameters SerializableIntParameters::ConvertToStandardClass() const {
    IntParameters bag;
    bag.idList = idList;
    bag.valuesList = valuesList;
    return bag;
}

}  // namespace Quorvel::DynamicParameters
