#pragma once
// The five bags of a product: integer and numeric settings, texts (product settings under "$" ids
// and element descriptions under element ids), the element objects by element code, and the
// template objects of elements that can be created. All empty when made.
#include "params/FloatParameters.h"
#include "params/IntParameters.h"
#include "params/ObjectParameters.h"
#include "params/StringParameters.h"

namespace Configuration {

class DynamicParameters {
public:
    Quorvel::DynamicParameters::IntParameters ints;
    Quorvel::DynamicParameters::FloatParameters floats;
    Quorvel::DynamicParameters::StringParameters strings;
    Quorvel::DynamicParameters::ObjectParameters objects{false};
    Quorvel::DynamicParameters::ObjectParameters templates{true};

    virtual ~DynamicParameters() = default;
};

}  // namespace Configuration
