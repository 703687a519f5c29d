#pragma once
// Bounds a reader holds an untrusted stream to. Each one caps what a small, hostile file could
// otherwise make the reader allocate or do; the defaults are far above any mesh-data file.
#include <cstddef>

namespace Engine::Nrbf {

struct ReadLimits {
    std::size_t maxInputBytes = std::size_t{64} << 20;
    std::size_t maxObjects = std::size_t{2} << 20;
    // Member values and array elements that are not raw primitives. Null runs are counted at
    // their full length, so a 5-byte record cannot stand for billions of elements.
    std::size_t maxValues = std::size_t{8} << 20;
    // Class records with a member list of their own, and the member declarations over all of them.
    std::size_t maxClasses = std::size_t{1} << 16;
    std::size_t maxMemberDeclarations = std::size_t{1} << 20;
    std::size_t maxLibraries = 1024;
    // Records nested inside member values and array elements.
    int maxDepth = 64;
    // Numbers a record conversion may produce: one array can be cited many times, so this is
    // not bounded by the file size.
    std::size_t maxRecordNumbers = std::size_t{64} << 20;
};

}  // namespace Engine::Nrbf
