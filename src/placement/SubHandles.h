#pragma once
// The part of a gizmo picked at the last press.
#include <cstdint>

namespace Configurator {

enum class HandleSubHandle : std::int32_t { None = 0, X = 1, Y = 2, Z = 3, Other = 4, XY = 5 };

}  // namespace Configurator
