#pragma once
// Writes files as a zip archive that is the same, byte for byte, whenever the content is:
// entries in path order, no folder entries, one fixed date and time, fixed permissions,
// pictures stored as they are (they are compressed already) and other files deflated.
#include <filesystem>
#include <string>

#include "content/ContentFiles.h"

namespace Quorvel::Content {

class ArchiveWriter {
public:
    // 1 January 2020, 00:00, in the archive's own date and time fields.
    static constexpr unsigned short dosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
    static constexpr unsigned short dosTime = 0;

    // The error text on failure; the archive is replaced only when the whole write succeeded.
    static std::string Write(const ContentFiles& files, const std::filesystem::path& archive);
};

}  // namespace Quorvel::Content
