#pragma once
// The root a preset folder lies under.
#include <cstdint>

namespace Quorvel::IO {

enum class PresetPath : std::int32_t {
    Default = 0,           // the Paths component's defaultPresetPath
    StreamingAssets = 1,   // the shipped-assets folder
    PersistantAssets = 2,  // the persistent data folder
    Custom = 3,            // no root: the subfolder text is the whole location
};

}  // namespace Quorvel::IO
