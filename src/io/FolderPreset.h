#pragma once
// A named folder location: which root, reached how, and the folder below the root.
#include <string>

#include "io/AccessType.h"
#include "io/PresetPath.h"

namespace Quorvel::IO {

struct FolderPreset {
    std::string id;
    AccessType accessType = AccessType::Default;
    PresetPath presetPath = PresetPath::Default;
    // Relative to the root, or the whole location for Custom.
    std::string subFolder;
};

}  // namespace Quorvel::IO
