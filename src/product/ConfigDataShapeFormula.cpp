#include "product/ConfigDataShapeFormula.h"

#include "product/Formula.h"

namespace Configuration::ConfigData {

float ShapeFormula::GetValue(float x) const { return Quorvel::Math::Formula::ProcessFormula(formula, x); }

}  // namespace Configuration::ConfigData
