#include "platform/expression/StandardFunctions.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Engine::Expression {
namespace {

struct Entry {
    std::string_view name;
    StandardFunction function;
    std::uint8_t minArguments;
    std::uint8_t maxArguments;
};

constexpr std::array<Entry, 20> entries{{
    {"Sqrt", StandardFunction::Sqrt, 1, 1},
    {"Pow", StandardFunction::Pow, 2, 2},
    {"Abs", StandardFunction::Abs, 1, 1},
    {"Sin", StandardFunction::Sin, 1, 1},
    {"Cos", StandardFunction::Cos, 1, 1},
    {"Tan", StandardFunction::Tan, 1, 1},
    {"Asin", StandardFunction::Asin, 1, 1},
    {"Acos", StandardFunction::Acos, 1, 1},
    {"Atan", StandardFunction::Atan, 1, 1},
    {"Atan2", StandardFunction::Atan2, 2, 2},
    {"Exp", StandardFunction::Exp, 1, 1},
    {"Log", StandardFunction::Log, 1, 2},
    {"Log10", StandardFunction::Log10, 1, 1},
    {"Floor", StandardFunction::Floor, 1, 1},
    {"Ceiling", StandardFunction::Ceiling, 1, 1},
    {"Round", StandardFunction::Round, 1, 2},
    {"Min", StandardFunction::Min, 2, 2},
    {"Max", StandardFunction::Max, 2, 2},
    {"Sign", StandardFunction::Sign, 1, 1},
    {"Truncate", StandardFunction::Truncate, 1, 1},
}};

const Entry& EntryOf(StandardFunction function) {
    return entries[static_cast<std::size_t>(function) - 1];
}

std::string CountText(int count) {
    return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

// Ties go to the even neighbour, as IEEE rounding does by default; independent of the current
// floating-point rounding mode.
double RoundHalfEven(double value) {
    double rounded = std::round(value);  // ties away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
    return rounded;
}

Result Round(std::span<const Value> arguments, const Entry& entry) {
    const Value& value = arguments[0];
    if (arguments.size() == 1) {
        if (value.Kind() == ValueKind::Integer) return value;
        return Value::Number(RoundHalfEven(value.AsNumber()));
    }
    double digits = arguments[1].AsNumber();
    if (!(digits >= 0 && digits <= 15) || digits != std::trunc(digits)) {
        return Result::Failure("Argument 2 of " + std::string(entry.name) + " must be a whole number from 0 to 15");
    }
    if (value.Kind() == ValueKind::Integer) return value;
    double scale = std::pow(10.0, digits);
    double scaled = value.AsNumber() * scale;
    if (!std::isfinite(scaled)) return Value::Number(value.AsNumber());
    return Value::Number(RoundHalfEven(scaled) / scale);
}

Result MinMax(std::span<const Value> arguments, bool isMin) {
    const Value& a = arguments[0];
    const Value& b = arguments[1];
    if (a.Kind() == ValueKind::Integer && b.Kind() == ValueKind::Integer) {
        std::int64_t x = a.AsInteger(), y = b.AsInteger();
        return Value::Integer(isMin ? std::min(x, y) : std::max(x, y));
    }
    double x = a.AsNumber(), y = b.AsNumber();
    if (std::isnan(x) || std::isnan(y)) return Value::Number(std::numeric_limits<double>::quiet_NaN());
    return Value::Number(isMin ? std::min(x, y) : std::max(x, y));
}

// Floor, Ceiling and Truncate keep an integer as it is.
template <class Operation>
Value KeepIntegral(const Value& value, Operation operation) {
    if (value.Kind() == ValueKind::Integer) return value;
    return Value::Number(operation(value.AsNumber()));
}

}  // namespace

StandardFunction FindStandardFunction(std::string_view name) {
    for (const Entry& entry : entries) {
        if (entry.name == name) return entry.function;
    }
    return StandardFunction::None;
}

Result CallStandardFunction(StandardFunction function, std::span<const Value> arguments) {
    if (function == StandardFunction::None) return Result::Failure("Function not found");
    const Entry& entry = EntryOf(function);
    int count = static_cast<int>(arguments.size());
    if (count < entry.minArguments || count > entry.maxArguments) {
        std::string needs = entry.minArguments == entry.maxArguments
                                ? CountText(entry.minArguments)
                                : std::to_string(entry.minArguments) + " or " + CountText(entry.maxArguments);
        return Result::Failure(std::string(entry.name) + " needs " + needs + ", got " + std::to_string(count));
    }
    for (int i = 0; i < count; ++i) {
        if (!arguments[i].IsNumeric()) {
            return Result::Failure("Argument " + std::to_string(i + 1) + " of " + std::string(entry.name) +
                                   " must be a number, got " + Value::KindName(arguments[i].Kind()));
        }
    }
    double a = arguments[0].AsNumber();
    switch (function) {
        case StandardFunction::None: break;
        case StandardFunction::Sqrt: return Value::Number(std::sqrt(a));
        case StandardFunction::Pow: return Value::Number(std::pow(a, arguments[1].AsNumber()));
        case StandardFunction::Abs:
            if (arguments[0].Kind() == ValueKind::Integer &&
                arguments[0].AsInteger() != std::numeric_limits<std::int64_t>::min()) {
                std::int64_t i = arguments[0].AsInteger();
                return Value::Integer(i < 0 ? -i : i);
            }
            return Value::Number(std::fabs(a));
        case StandardFunction::Sin: return Value::Number(std::sin(a));
        case StandardFunction::Cos: return Value::Number(std::cos(a));
        case StandardFunction::Tan: return Value::Number(std::tan(a));
        case StandardFunction::Asin: return Value::Number(std::asin(a));
        case StandardFunction::Acos: return Value::Number(std::acos(a));
        case StandardFunction::Atan: return Value::Number(std::atan(a));
        case StandardFunction::Atan2: return Value::Number(std::atan2(a, arguments[1].AsNumber()));
        case StandardFunction::Exp: return Value::Number(std::exp(a));
        case StandardFunction::Log:
            if (count == 2) return Value::Number(std::log(a) / std::log(arguments[1].AsNumber()));
            return Value::Number(std::log(a));
        case StandardFunction::Log10: return Value::Number(std::log10(a));
        case StandardFunction::Floor: return KeepIntegral(arguments[0], [](double v) { return std::floor(v); });
        case StandardFunction::Ceiling: return KeepIntegral(arguments[0], [](double v) { return std::ceil(v); });
        case StandardFunction::Truncate: return KeepIntegral(arguments[0], [](double v) { return std::trunc(v); });
        case StandardFunction::Round: return Round(arguments, entry);
        case StandardFunction::Min: return MinMax(arguments, true);
        case StandardFunction::Max: return MinMax(arguments, false);
        case StandardFunction::Sign:
            if (std::isnan(a)) return Value::Number(a);
            return Value::Integer(a > 0 ? 1 : (a < 0 ? -1 : 0));
    }
    return Result::Failure("Function not found: " + std::string(entry.name));
}

}  // namespace Engine::Expression
