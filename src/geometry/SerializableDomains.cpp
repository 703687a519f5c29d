#include "geometry/SerializableDomains.h"

#include <memory>

#include "geometry/Domains.h"

namespace Configuration {

Domains SerializableDomains::ConvertToStandardClass() const {
    Domains domains;
    domains.list.reserve(list.size());
    for (const SerializableDomain& stored : list) domains.list.push_back(std::make_shared<Domain>(stored.ConvertToStandardClass()));
    return domains;
}

}  // namespace Configuration
