#pragma once
// Ordered string ids with 32-bit float values; 0 is the empty value.
#include "params/ParameterBag.h"
#include "params/SerializableFloatParameters.h"

namespace Quorvel::DynamicParameters {

class FloatParameters : public ParameterBag<FloatParameters, float> {
public:
    FloatParameters() = default;

    static bool IsEmptyValue(float value) { return value == 0.0f; }
    static float EmptyValue() { return 0.0f; }

    using ParameterBag::FindIndexFor;
    // Index of the first value equal to `value` (exact comparison), or -1.
    int FindIndexFor(float value) const { return FindFirstValue(value); }

    SerializableFloatParameters ConvertToSerializableClass() const { return {idList, valuesList}; }
};

inline FloatParameters SerializableFloatParameters::ConvertToStandardClass() const {
    FloatParameters bag;
    bag.idList = idList;
    bag.valuesList = valuesList;
    return bag;
}

}  // namespace Quorvel::DynamicParameters
