#pragma once
// Reads a glTF 2.0 file (JSON text, or the binary container) from memory into a GltfModel.
// Files come from outside and are checked before anything is read from them: buffers must be
// inside the file (data URIs or the binary chunk; external files are refused), every buffer view
// and accessor must lie inside its buffer, accessor types must be the ones the attribute takes,
// indices must name existing vertices, positions must be finite, node, mesh, material and texture
// indices must exist, no node may have two parents and the hierarchy may have no cycle. Only
// triangle primitives are read; sparse accessors, skins and morph targets are refused.
//
// A file that fails any check gives no model, with one error line
// "GLTF - <source>: <reason>" in the log and the same reason in `error`.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/resources/GltfModel.h"
#include "platform/resources/JsonLimits.h"

namespace Engine {

class GltfReader {
public:
    // Bounds that keep a hostile file from asking for more than a template needs.
    struct Limits {
        std::size_t maxFileBytes = 64u << 20;
        std::size_t maxNodes = 20000;
        std::size_t maxVertices = 4u << 20;   // over all meshes
        std::size_t maxIndices = 12u << 20;   // over all meshes
        int maxJsonDepth = JsonLimits::kMaxJsonDepth;
    };

    static std::optional<GltfModel> Read(std::span<const std::uint8_t> bytes, std::string_view sourceName, std::string& error,
                                         const Limits& limits);
    static std::optional<GltfModel> Read(std::span<const std::uint8_t> bytes, std::string_view sourceName, std::string& error) {
        return Read(bytes, sourceName, error, Limits{});
    }

    // True when the bytes start like the binary container ("glTF").
    static bool IsBinary(std::span<const std::uint8_t> bytes);
};

}  // namespace Engine
