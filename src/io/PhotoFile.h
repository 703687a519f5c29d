#pragma once
// Reading a photo the user brought in (camera, album, file dialog, drop): photos are outside
// input, so the file's size is bounded before it is read, the picture's size is checked from its
// header before anything is decoded, and a damaged file gives a message naming it. The picture
// comes out with its larger side brought down to `largestSide` (the file itself is never
// rewritten).
#include <cstdint>
#include <span>
#include <string>

#include "platform/resources/Picture.h"

namespace Quorvel::IO {

struct PhotoRead {
    Engine::Picture picture;
    int fileWidth = 0;   // the size the file holds
    int fileHeight = 0;
    std::string error;   // empty on success; names the file otherwise
    bool Succeeded() const { return error.empty(); }
};

class PhotoFile {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    static PhotoRead Read(const std::string& path, int largestSide);
    // The same for bytes already in memory (a dropped file); `name` is only used in messages.
    static PhotoRead FromBytes(std::span<const std::uint8_t> bytes, const std::string& name, int largestSide);
};

}  // namespace Quorvel::IO
