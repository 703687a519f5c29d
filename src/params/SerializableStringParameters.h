#pragma once
// Array form of StringParameters for the XML project files.
#include <string>
#include <vector>

namespace Quorvel::DynamicParameters {

class StringParameters;

struct SerializableStringParameters {
    std::vector<std::string> idList;
    std::vector<std::string> valuesList;

    // A bag whose lists are copies of the arrays as they are: repeated ids and empty values are
    // kept, since the file is the record of what was saved.
    StringParameters ConvertToStandardClass() const;
};

}  // namespace Quorvel::DynamicParameters
