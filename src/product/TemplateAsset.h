#pragma once
// A product template as read from its file: the glTF records, the meshes and materials made from
// them (made once, shared by every hierarchy built from the template, as template meshes are),
// and the node extras, parsed and checked once.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mesh/Mesh.h"
#include "platform/render/Material.h"
#include "platform/resources/GltfModel.h"

namespace Configuration {

struct TemplateAsset {
    // The name the template was read under (its resource path, or what the caller gave).
    std::string source;
    Engine::GltfModel model;
    // One per glTF mesh, named like it.
    std::vector<std::shared_ptr<Engine::Mesh>> meshes;
    // One per glTF material, named like it.
    std::vector<std::shared_ptr<Engine::Material>> materials;
    // For primitives without material.
    std::shared_ptr<Engine::Material> defaultMaterial;

    // The parsed node extras (see TemplateLoader.h), one per node.
    struct ParsedExtras;
    std::shared_ptr<const ParsedExtras> extras;

    // Reads, checks and prepares a template; none with `error` set (and a log line) for a file the
    // glTF reader refuses or whose extras are not the template format.
    static std::shared_ptr<const TemplateAsset> FromBytes(std::span<const std::uint8_t> bytes, std::string_view source, std::string& error);
};

}  // namespace Configuration
