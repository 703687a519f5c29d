#include "product/RulesNumbers.h"

#include "platform/compat/Charconv.h"

#include <charconv>
#include <cmath>

#include "platform/math/Mathf.h"

namespace Configurator {

namespace {

template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto [end, error] = Engine::Compat::ToChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

float RulesNumbers::Round(float value) { return Engine::Mathf::Round(value); }

double RulesNumbers::Round(double value) { return std::nearbyint(value); }

int RulesNumbers::Count(double value) {
    constexpr double lowest = -2147483647.0;
    constexpr double highest = 2147483647.0;
    return value >= lowest && value <= highest ? static_cast<int>(value) : 0;
}

std::string RulesNumbers::Text(float value) { return ShortestText(value); }

std::string RulesNumbers::Text(double value) { return ShortestText(value); }

}  // namespace Configurator
