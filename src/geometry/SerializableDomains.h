#pragma once
// Stored form of a Domains list in product description files.
#include <vector>

#include "geometry/SerializableDomain.h"

namespace Configuration {

class Domains;

struct SerializableDomains {
    std::vector<SerializableDomain> list;

    // Every domain in order, each converted field by field.
    Domains ConvertToStandardClass() const;
};

}  // namespace Configuration
