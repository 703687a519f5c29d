#pragma once
// Identities of meshes, textures and render targets, unique for the life of the program, by which
// the GPU caches know their copies.
#include <cstdint>

namespace Engine {

std::uint64_t NextResourceId();

}  // namespace Engine
