#pragma once
// The shapes of an openwork leaf by letter.
#include <cstdint>

namespace Configurator {

enum class Form : std::int32_t {
    A = 0,
    B = 1,
    C = 2,
    D = 3,
    E = 4,
    F = 5,
};

}  // namespace Configurator
