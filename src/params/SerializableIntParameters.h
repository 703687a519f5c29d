#pragma once
// Array form of IntParameters for the XML project files.
#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel::DynamicParameters {

class IntParameters;

struct SerializableIntParameters {
    std::vector<std::string> idList;
    std::vector<std::int32_t> valuesList;

    // A bag whose lists are copies of the arrays as they are (no filtering).
    IntParameters ConvertToStandardClass() const;
};

}  // namespace Quorvel::DynamicParameters
