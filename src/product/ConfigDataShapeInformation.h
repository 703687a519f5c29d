#pragma once
// A stored shape description: an identifier and its formulas.
#include <string>
#include <vector>

#include "product/ConfigDataShapeFormula.h"

namespace Configuration::ConfigData {

struct ShapeInformation {
    std::string id;
    std::vector<ShapeFormula> data;

    ShapeInformation() = default;
    // `slotCount` empty formulas (none for a count below 1), to be filled in.
    ShapeInformation(std::string identifier, int slotCount)
        : id(std::move(identifier)), data(slotCount > 0 ? static_cast<std::size_t>(slotCount) : 0) {}
};

}  // namespace Configuration::ConfigData
