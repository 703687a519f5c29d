// Templates come with the application and over the network. Feeds the glTF reader arbitrary bytes
// and checks that it either refuses them with a reason or gives a model whose every index is
// safe to follow: vertex indices inside their mesh, node, mesh and material indices inside their
// lists, a hierarchy where each node is reached once from the roots.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/GltfReader.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckModel(const Engine::GltfModel& model) {
    for (const Engine::GltfMesh& mesh : model.meshes) {
        Check(mesh.normals.empty() || mesh.normals.size() == mesh.vertices.size());
        Check(mesh.uv.empty() || mesh.uv.size() == mesh.vertices.size());
        for (const Engine::GltfSubMesh& sub : mesh.subMeshes) {
            Check(sub.indices.size() % 3 == 0);
            Check(sub.material >= -1 && sub.material < static_cast<int>(model.materials.size()));
            for (const std::int32_t index : sub.indices) Check(index >= 0 && static_cast<std::size_t>(index) < mesh.vertices.size());
        }
    }
    std::vector<int> reached(model.nodes.size(), 0);
    std::vector<int> pending(model.roots.begin(), model.roots.end());
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        Check(node >= 0 && static_cast<std::size_t>(node) < model.nodes.size());
        Check(++reached[static_cast<std::size_t>(node)] == 1);
        const Engine::GltfNode& record = model.nodes[static_cast<std::size_t>(node)];
        Check(record.mesh >= -1 && record.mesh < static_cast<int>(model.meshes.size()));
        pending.insert(pending.end(), record.children.begin(), record.children.end());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetDefaultSinkEnabled(false);
        return true;
    }();
    (void)quiet;

    Engine::GltfReader::Limits limits;
    limits.maxFileBytes = std::size_t{1} << 20;
    limits.maxNodes = 1024;
    limits.maxVertices = std::size_t{1} << 16;
    limits.maxIndices = std::size_t{1} << 18;
    std::string error;
    const auto model = Engine::GltfReader::Read(std::span(data, size), "fuzz", error, limits);
    if (!model) {
        Check(!error.empty());
        return 0;
    }
    CheckModel(*model);
    return 0;
}
