#pragma once
// Rounding and number texts of the openwork rules. Rounding goes to the nearest whole number with
// halves to the even neighbour (2.5 -> 2, 3.5 -> 4); Round2 and Round1 scale by 100 or 10 in the
// value's own precision, round so, and scale back. Texts are the shortest decimal that reads back
// as the same value, "." as decimal separator ("113.64", "25", "111.11111111111111").
#include <string>

namespace Configurator {

class RulesNumbers {
public:
    static float Round(float value);
    static double Round(double value);
    static float Round2(float value) { return Round(value * 100.0f) / 100.0f; }
    static double Round2(double value) { return Round(value * 100.0) / 100.0; }
    static float Round1(float value) { return Round(value * 10.0f) / 10.0f; }
    static double Round1(double value) { return Round(value * 10.0) / 10.0; }

    // A rounded count as a 32-bit integer; a count that is not a number or out of the integer range
    // (after a division by zero) reads as 0.
    static int Count(double value);

    static std::string Text(float value);
    static std::string Text(double value);
    static std::string Text(int value) { return std::to_string(value); }
};

}  // namespace Configurator
