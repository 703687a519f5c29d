#pragma once
// How a preset folder is reached; decides the prefix of a composed folder path.
#include <cstdint>

namespace Quorvel::IO {

enum class AccessType : std::int32_t {
    Default = 0,   // the Paths component's defaultAccessType
    SystemIO = 1,  // plain file system, no prefix
    localWWW = 2,  // local URL, no prefix
    HTTP = 3,      // "http://"
    HTTPS = 4,     // "https://"
};

}  // namespace Quorvel::IO
