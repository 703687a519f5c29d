#pragma once
// What the bar placement rules give: the number of bars of the service leaf, the real gap
// between two bars and the passage width of the service leaf. Zeros when made.
#include <cstdint>

namespace Configurator {

struct OpenworkParameters {
    std::int32_t nbElements = 0;
    float ecartReel = 0.0f;
    float passageService = 0.0f;
};

}  // namespace Configurator
