#pragma once
// One configured product of a project: its id, the product it was made from, the selections made
// on it (selection id -> value) and its placement, when it has one.
#include <optional>
#include <string>

#include "params/StringParameters.h"
#include "project/records/SceneData.h"

namespace Configurator {

struct ModifiedElement {
    // The 36-character GUID text the element is known by in the project.
    std::string configID;
    std::string productReference;
    Quorvel::DynamicParameters::StringParameters modifications;
    std::optional<SceneData> scene;
};

}  // namespace Configurator
