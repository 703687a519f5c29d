#pragma once
// A formula in x kept with a stored shape description, with the value it starts from and whether
// it is linear. Read as stored; nothing builds these records.
#include <string>

namespace Configuration::ConfigData {

struct ShapeFormula {
    float startValue = 0.0f;
    std::string formula;
    bool isLinear = false;

    ShapeFormula() = default;
    ShapeFormula(float pStartValue, std::string pFormula, bool pLinear)
        : startValue(pStartValue), formula(std::move(pFormula)), isLinear(pLinear) {}

    // The formula at x: "x" is registered in Formula::defaultParameters, then the formula is
    // evaluated (FormulaError on a formula that fails).
    float GetValue(float x) const;
};

}  // namespace Configuration::ConfigData
