#pragma once
// The five bags a product or setting carries together, all empty at construction.
#include "params/FloatParameters.h"
#include "params/IntParameters.h"
#include "params/ObjectParameters.h"
#include "params/StringParameters.h"

namespace Quorvel::DynamicParameters {

class DynamicParameters {
public:
    IntParameters ints;
    FloatParameters floats;
    StringParameters strings;
    ObjectParameters objects{false};
    // Meant for template objects.
    ObjectParameters templates{true};
};

}  // namespace Quorvel::DynamicParameters
