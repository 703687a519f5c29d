#pragma once
// A project's name is the name of its folder inside the projects folder, so it must be one plain
// folder name on every system the files travel to: not empty or blank, no "/" or "\", not
// starting with "." (hidden folders, "." and ".."), no control characters. French letters,
// spaces and apostrophes are ordinary characters.
#include <string>
#include <string_view>

namespace Configurator::ProjectName {

// Empty when the name is acceptable, otherwise why not (for the log).
std::string Problem(std::string_view name);
inline bool IsAcceptable(std::string_view name) { return Problem(name).empty(); }

}  // namespace Configurator::ProjectName
