#pragma once
// The part of a gizmo picked at the last press, and the press and release that pick it.
#include <cstdint>
#include <string>

#include "platform/math/Vector3.h"

namespace Configurator {

enum class HandleSubHandle : std::int32_t { None = 0, X = 1, Y = 2, Z = 3, Other = 4, XY = 5 };

// This frame's press and release: a press off the interface starts a gesture and picks, with
// `layerMask`, the gizmo under the pointer (named by `subHandleFor`); a release ends it and drops
// the pick. Both handles, the regular and the remote one, follow the pointer so.
void FollowPointerGesture(bool& inGesture, HandleSubHandle& activeSubHandle, Engine::Vector3& hitPoint, std::uint32_t layerMask,
                          HandleSubHandle (*subHandleFor)(const std::string&));

}  // namespace Configurator
