#include "materials/BlendMode.h"

#include <stdexcept>
#include <string>

namespace Quorvel::Enums {

BlendMode ParseBlendMode(std::string_view name) {
    if (name == "Opaque") return BlendMode::Opaque;
    if (name == "Cutout") return BlendMode::Cutout;
    if (name == "Transparent") return BlendMode::Transparent;
    if (name == "UnChanged") return BlendMode::UnChanged;
    throw std::invalid_argument("'" + std::string(name) + "' is not a blend mode");
}

}  // namespace Quorvel::Enums
