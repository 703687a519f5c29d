#pragma once
// Stored form of a Domain in product description files.
#include <string>

#include "params/SerializableStringParameters.h"

namespace Configuration {

class Domain;

struct SerializableDomain {
    std::string reference;
    Quorvel::DynamicParameters::SerializableStringParameters contourElements;

    // Field by field; side entries keep their order.
    Domain ConvertToStandardClass() const;
};

}  // namespace Configuration
