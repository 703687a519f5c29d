#pragma once
// The failure of a formula: a text that does not parse, a function nobody knows, a function given
// what it cannot use, a vector formula whose result is no vector. Raised to the caller of the
// Formula operations; those applying a selection catch it and stop that selection there.
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quorvel::Math {

class FormulaError : public std::runtime_error {
public:
    FormulaError(std::string_view formulaText, std::string_view reason)
        : std::runtime_error(std::string(formulaText) + " : " + std::string(reason)),
          formula(formulaText),
          error(reason) {}

    // The formula as given, and the reason alone (the evaluator's error text for a syntax error).
    std::string formula;
    std::string error;
};

}  // namespace Quorvel::Math
