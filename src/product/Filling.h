#pragma once
// A filling of a product opening: its kind and, once given, the bags describing its content.
#include <optional>
#include <string>
#include <utility>

#include "product/DynamicParameters.h"

namespace Configuration {

class Filling {
public:
    std::string type;
    // Not made with the filling.
    std::optional<DynamicParameters> contentDescription;

    explicit Filling(std::string fillingType) : type(std::move(fillingType)) {}
};

}  // namespace Configuration
