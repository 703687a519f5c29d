#pragma once
// Where a copy of a product goes: beside its original, on the same ground, clear of the other
// products. The copy has the original's box (same product, turn and scale); the answer is the
// shift from the original's place to the copy's, along the ground (posts reaching into the
// ground stay in it, so the copy keeps the original's height).
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace Configurator {

// Tries the original's right, then its left, then one and two places further out on each side;
// the first spot whose box meets none of `others` wins (boxes touching do not meet). When every
// try meets something, the copy goes right of everything. `gap` is the room kept between
// neighbours.
Engine::Vector3 SpotBeside(const Engine::Bounds& original, const std::vector<Engine::Bounds>& others, float gap);

}  // namespace Configurator
