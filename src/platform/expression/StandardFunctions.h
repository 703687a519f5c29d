#pragma once
// The functions every formula can call: Sqrt, Pow, Abs, Sin, Cos, Tan, Asin, Acos, Atan, Atan2,
// Exp, Log, Log10, Floor, Ceiling, Round, Min, Max, Sign, Truncate (names case-sensitive). Angles
// are in radians. Every argument must be a number; a wrong count or kind is an evaluation error.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/expression/Result.h"

namespace Engine::Expression {

enum class StandardFunction : std::uint8_t {
    None = 0,
    Sqrt = 1,
    Pow = 2,
    Abs = 3,
    Sin = 4,
    Cos = 5,
    Tan = 6,
    Asin = 7,
    Acos = 8,
    Atan = 9,
    Atan2 = 10,
    Exp = 11,
    Log = 12,
    Log10 = 13,
    Floor = 14,
    Ceiling = 15,
    Round = 16,
    Min = 17,
    Max = 18,
    Sign = 19,
    Truncate = 20,
};

// StandardFunction::None when no standard function has that exact name.
StandardFunction FindStandardFunction(std::string_view name);

Result CallStandardFunction(StandardFunction function, std::span<const Value> arguments);

}  // namespace Engine::Expression
