#pragma once
// Writes a generated template as glTF 2.0: the node tree in pre-order (the root is node 0 and the
// scene's only node), the meshes the nodes name, the materials those meshes use (from
// MaterialLibrary), and one buffer embedded in the file (a base64 data URI in the JSON form, the
// binary chunk in the container form). Geometry goes from the engine's axes into glTF's
// (platform/resources/GltfAxes.h). The same input always gives the same bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "templates/MeshRecord.h"
#include "templates/NodeRecord.h"

namespace Quorvel::Templates {

class GltfWriter {
public:
    using Meshes = std::map<std::string, MeshRecord>;

    // Empty with `error` set when a node names a mesh that is missing or a material the library
    // does not have.
    static std::string WriteText(const NodeRecord& root, const Meshes& meshes, std::string& error);
    static std::vector<std::uint8_t> WriteBinary(const NodeRecord& root, const Meshes& meshes, std::string& error);

    // Numbers as the files carry them: rounded to a micrometre (or a millionth), no negative zero.
    static double Round(double value);
};

}  // namespace Quorvel::Templates
