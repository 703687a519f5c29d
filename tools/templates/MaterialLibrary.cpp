#include "templates/MaterialLibrary.h"

namespace Quorvel::Templates {

namespace {

using Engine::Color;

MaterialRecord Make(std::string name, Color color, float roughness = 0.6f, std::string alphaMode = "OPAQUE", bool doubleSided = false,
                    float metallic = 0.0f) {
    MaterialRecord record;
    record.metallic = metallic;
    record.name = std::move(name);
    record.color = color;
    record.roughness = roughness;
    record.alphaMode = std::move(alphaMode);
    record.doubleSided = doubleSided;
    return record;
}

const std::vector<MaterialRecord>& All() {
    // Powder-coated aluminium in anthracite grey unless the product is configured otherwise: a
    // paint, so not a metal, with the soft sheen of a fine-textured coat. Bare metal (the rail,
    // stainless handles) is metallic; masonry and wood are rough and matte; glass is smooth.
    static const Color kAnthracite(0.216f, 0.243f, 0.259f, 1.0f);
    static const Color kShutterGreen(0.078f, 0.239f, 0.184f, 1.0f);
    static const std::vector<MaterialRecord> materials = {
        Make("cadre_montant", kAnthracite, 0.42f),
        Make("cadre_traverse", kAnthracite, 0.42f),
        Make("tole_centrale", Color(0.78f, 0.78f, 0.78f, 1.0f), 0.45f),
        // Skins over the sheet: invisible until a cut pattern or a wood finish is put on them.
        Make("tole_ext", Color(0.5f, 0.5f, 0.5f, 0.0f), 0.5f, "BLEND"),
        Make("tole_int", Color(0.5f, 0.5f, 0.5f, 0.0f), 0.5f, "BLEND"),
        Make("tole_centrale_vitrage", Color(0.85f, 0.92f, 0.94f, 0.3f), 0.04f, "BLEND", true),
        Make("pan_lame", Color(0.72f, 0.73f, 0.74f, 1.0f), 0.55f),
        Make("pan_decor", kAnthracite, 0.55f),
        Make("pan_volet_planche", kShutterGreen, 0.7f),
        Make("pan_volet_persienne", kShutterGreen, 0.7f),
        Make("cadre_volet_barre", kShutterGreen, 0.7f),
        Make("barreau", kAnthracite, 0.42f),
        Make("poteau", kAnthracite, 0.42f),
        Make("chapeau_poteau", Color(0.15f, 0.16f, 0.17f, 1.0f), 0.5f),
        Make("enduit", Color(0.93f, 0.9f, 0.84f, 1.0f), 0.95f),
        Make("parement", Color(0.72f, 0.66f, 0.56f, 1.0f), 0.9f),
        Make("chaperon", Color(0.8f, 0.78f, 0.74f, 1.0f), 0.85f),
        Make("rail$", Color(0.62f, 0.63f, 0.64f, 1.0f), 0.4f, "OPAQUE", false, 1.0f),
        // Zinc-plated steel rollers: a metal, like the rail they are coloured with.
        Make("roulette$", Color(0.55f, 0.56f, 0.57f, 1.0f), 0.45f, "OPAQUE", false, 1.0f),
        Make("gond$", Color(0.06f, 0.06f, 0.06f, 1.0f), 0.5f),
        Make("serrure$", Color(0.1f, 0.1f, 0.1f, 1.0f), 0.4f),
        Make("poignee$", Color(0.7f, 0.7f, 0.72f, 1.0f), 0.3f, "OPAQUE", false, 1.0f),
        Make("quincaillerie$", Color(0.05f, 0.05f, 0.05f, 1.0f), 0.6f),
    };
    return materials;
}

}  // namespace

std::optional<MaterialRecord> MaterialLibrary::Find(const std::string& name) {
    for (const MaterialRecord& record : All())
        if (record.name == name) return record;
    return std::nullopt;
}

std::vector<std::string> MaterialLibrary::Names() {
    std::vector<std::string> names;
    for (const MaterialRecord& record : All()) names.push_back(record.name);
    return names;
}

}  // namespace Quorvel::Templates
