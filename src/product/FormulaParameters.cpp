#include "product/FormulaParameters.h"

#include "product/DynamicParameters.h"

namespace Quorvel::Math {

FormulaParameters::FormulaParameters(Configuration::DynamicParameters& bags, const Engine::Object& owner)
    : viewFloats_(&bags.floats),
      viewInts_(&bags.ints),
      viewObjects_(&bags.objects),
      viewStrings_(&bags.strings),
      owner_(&owner) {}

}  // namespace Quorvel::Math
