#pragma once
// Array form of FloatParameters for the XML project files.
#include <string>
#include <vector>

namespace Quorvel::DynamicParameters {

class FloatParameters;

struct SerializableFloatParameters {
    std::vector<std::string> idList;
    std::vector<float> valuesList;

    // A bag whose lists are copies of the arrays as they are (no filtering).
    FloatParameters ConvertToStandardClass() const;
};

}  // namespace Quorvel::DynamicParameters
