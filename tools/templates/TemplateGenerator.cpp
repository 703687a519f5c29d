#include "templates/TemplateGenerator.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/serialization/MeshZonesData.h"
#include "templates/GltfWriter.h"
#include "templates/OpeningController.h"
#include "templates/ProductBuilder.h"
#include "templates/ProductSource.h"
#include "templates/SnapJoints.h"

namespace Quorvel::Templates {

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The mesh-data record of a zoned mesh.
std::optional<std::vector<std::uint8_t>> MeshData(const MeshRecord& mesh, std::string& error) {
    Engine::MeshZonesData data;
    data.vertices = mesh.vertices;
    data.uv = mesh.uv;
    data.triangles = std::vector<std::int32_t>();
    for (const int index : mesh.AllTriangles()) data.triangles->push_back(index);
    data.zones = std::vector<Engine::MeshZonesData::Zone>();
    for (const std::vector<int>& zone : mesh.zones) data.zones->push_back(std::vector<std::int32_t>(zone.begin(), zone.end()));
    auto written = data.Write();
    if (!written) {
        error = "mesh data of " + mesh.name + ": " + written.Error();
        return std::nullopt;
    }
    return std::move(written).GetValue();
}

}  // namespace

std::vector<std::string> TemplateGenerator::PanelTemplates() { return {"pan_remp_10s", "pan_remp_10s18mm", "pan_remp_2s", "pan_remp_2s18mm"}; }

std::optional<TemplateGenerator::Output> TemplateGenerator::Generate(const std::filesystem::path& productSources, std::string& error) {
    const std::vector<ProductSource> sources = ProductSource::ReadFolder(productSources, error);
    if (sources.empty()) return std::nullopt;

    Output output;
    // Every mesh of the range by name: one name is one geometry, whichever template uses it.
    std::map<std::string, MeshRecord> allMeshes;
    auto collect = [&](const std::map<std::string, MeshRecord>& meshes) {
        for (const auto& [name, mesh] : meshes) {
            const auto [at, added] = allMeshes.emplace(name, mesh);
            if (!added && (at->second.vertices != mesh.vertices || at->second.materials != mesh.materials || at->second.zones != mesh.zones)) {
                error = "two different meshes are named " + name;
                return false;
            }
        }
        return true;
    };

    std::set<std::string> paths;
    for (const ProductSource& source : sources) {
        std::optional<TemplateBuild> build = ProductBuilder::Build(source, error);
        if (!build) return std::nullopt;
        if (!paths.insert(build->resourcePath).second) {
            error = source.file.filename().string() + ": another definition already makes " + build->resourcePath;
            return std::nullopt;
        }
        std::string text = GltfWriter::WriteText(build->root, build->meshes, error);
        if (text.empty()) {
            error = source.file.filename().string() + ": " + error;
            return std::nullopt;
        }
        if (!collect(build->meshes)) return std::nullopt;
        output.files["Resources/" + build->resourcePath + ".gltf"] = Bytes(text);
        ++output.productTemplates;
    }

    for (const std::string& panel : PanelTemplates()) {
        TemplateBuild build;
        build.root = NodeRecord(panel);
        build.root.mesh = panel;
        build.meshes.emplace(panel, *ProductBuilder::PanelMesh(panel));
        const std::string text = GltfWriter::WriteText(build.root, build.meshes, error);
        if (text.empty() || !collect(build.meshes)) return std::nullopt;
        output.files["Resources/" + std::string(kPanelFolder) + "/" + panel + ".gltf"] = Bytes(text);
        ++output.panelTemplates;
    }

    for (const auto& [name, mesh] : allMeshes) {
        if (mesh.zones.empty()) continue;
        std::optional<std::vector<std::uint8_t>> data = MeshData(mesh, error);
        if (!data) return std::nullopt;
        output.files["meshData/" + name + ".dat"] = std::move(*data);
        ++output.meshDataFiles;
    }
    output.meshes = static_cast<int>(allMeshes.size());

    for (const auto& [name, text] : SnapJoints::All()) {
        output.files["Resources/" + name + ".json"] = Bytes(text);
        ++output.joints;
    }
    output.files["Resources/" + std::string(OpeningController::kResourcePath)] = Bytes(OpeningController::Json());
    return output;
}

std::string TemplateGenerator::WriteFolder(const Output& output, const std::filesystem::path& assetsRoot, const std::filesystem::path& listing) {
    std::set<std::string> previous;
    if (std::ifstream in(listing); in) {
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) previous.insert(line);
    }
    std::string list;
    for (const auto& [relative, bytes] : output.files) {
        const std::filesystem::path path = assetsRoot / relative;
        list += relative + "\n";
        previous.erase(relative);
        if (const auto existing = ReadBytes(path); existing && *existing == bytes) continue;
        std::error_code failure;
        std::filesystem::create_directories(path.parent_path(), failure);
        std::string error;
        if (!Engine::WriteFileAtomic(path.string(), bytes, &error)) return "cannot write " + path.string() + ": " + error;
    }
    for (const std::string& stale : previous) {
        std::error_code ignored;
        std::filesystem::remove(assetsRoot / stale, ignored);
    }
    if (!listing.empty()) {
        std::error_code ignored;
        if (listing.has_parent_path()) std::filesystem::create_directories(listing.parent_path(), ignored);
        std::string error;
        if (!Engine::WriteFileAtomic(listing.string(), list, &error)) return "cannot write " + listing.string() + ": " + error;
    }
    return std::string();
}

std::map<std::string, std::vector<std::uint8_t>> TemplateGenerator::FuzzSeeds(const Output& output) {
    std::map<std::string, std::vector<std::uint8_t>> seeds;
    const std::string panel = "pan_remp_2s";
    TemplateBuild build;
    build.root = NodeRecord(panel);
    build.root.mesh = panel;
    build.meshes.emplace(panel, *ProductBuilder::PanelMesh(panel));
    std::string error;
    seeds[panel + ".gltf"] = Bytes(GltfWriter::WriteText(build.root, build.meshes, error));
    seeds[panel + ".glb"] = GltfWriter::WriteBinary(build.root, build.meshes, error);
    const std::pair<const std::string, std::vector<std::uint8_t>>* smallest = nullptr;
    for (const auto& entry : output.files)
        if (entry.first.rfind("Resources/3D/", 0) == 0 && (!smallest || entry.second.size() < smallest->second.size())) smallest = &entry;
    if (smallest) seeds[std::filesystem::path(smallest->first).filename().string()] = smallest->second;
    return seeds;
}

}  // namespace Quorvel::Templates
