#pragma once
// Generates the 3D content of the demo range into memory, then into the shipped-assets folder:
//   Resources/3D/<template>.gltf      one per product definition under assets/products/
//   Resources/tole/<panel>.gltf       the sheet panels a form swaps in (pan_remp_10s, pan_remp_10s18mm)
//                                     and their two-section counterparts
//   Resources/SideJoint_<id>.json     the snap joints
//   Resources/anim/Portail.controller the opening controller
//   meshData/<mesh>.dat               the zones of every zoned mesh (rails that a form bends, panels)
// Paths are relative to the assets folder. The same sources always give the same bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel::Templates {

class TemplateGenerator {
public:
    static constexpr const char* kPanelFolder = "tole";
    // The panel meshes that get a template of their own.
    static std::vector<std::string> PanelTemplates();

    struct Output {
        std::map<std::string, std::vector<std::uint8_t>> files;
        int productTemplates = 0;
        int panelTemplates = 0;
        int meshes = 0;
        int meshDataFiles = 0;
        int joints = 0;
    };

    // None with `error` for a definition that cannot be read or built.
    static std::optional<Output> Generate(const std::filesystem::path& productSources, std::string& error);

    // Writes the files whose bytes changed, removes those a previous run listed in `listing` and
    // this one no longer makes, and rewrites the listing. "" or the error.
    static std::string WriteFolder(const Output& output, const std::filesystem::path& assetsRoot, const std::filesystem::path& listing);

    // Small inputs for the template reader's fuzz target: a panel template as text and as the
    // binary container, and the smallest product template of the sources.
    static std::map<std::string, std::vector<std::uint8_t>> FuzzSeeds(const Output& output);
};

}  // namespace Quorvel::Templates
