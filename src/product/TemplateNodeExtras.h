#pragma once
// The extras of a template's nodes once parsed and checked (see TemplateLoader.h for the format);
// shared by the template asset that reads them and the loader that builds from them.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "product/TemplateAsset.h"

namespace Configuration {

struct TemplateNodeExtras {
    bool active = true;
    std::optional<int> layer;
    std::optional<std::string> tag;
    // Each an object with a text "kind".
    std::vector<nlohmann::json> components;
};

struct TemplateAsset::ParsedExtras {
    std::vector<TemplateNodeExtras> nodes;
};

}  // namespace Configuration
