#include "geometry/SerializableDomain.h"

#include "geometry/Domain.h"

namespace Configuration {

Domain SerializableDomain::ConvertToStandardClass() const {
    Domain domain(reference);
    domain.contourElements = contourElements.ConvertToStandardClass();
    return domain;
}

}  // namespace Configuration
