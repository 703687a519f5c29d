#pragma once
// The materials of the demo templates, by name. Names follow the material groups the catalogue
// selects by pattern: "cadre_*" for frame members, "tole_centrale", "tole_ext", "tole_int" for
// sheet infills and their skins, "pan*" for panels, "barreau", "poteau", the masonry finishes, and
// a final "$" for hardware left out of whole-product colour changes.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace Quorvel::Templates {

struct MaterialRecord {
    std::string name;
    Engine::Color color = Engine::Color::White();
    float roughness = 0.6f;
    float metallic = 0.0f;
    std::string alphaMode = "OPAQUE";
    bool doubleSided = false;
};

class MaterialLibrary {
public:
    // The material of that name; none for a name the library does not have.
    static std::optional<MaterialRecord> Find(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace Quorvel::Templates
