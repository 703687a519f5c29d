#pragma once
// Writing files so that a reader, or the next start after a crash, sees either the old content or
// the new one, never a part: the content goes to a temporary file in the destination's folder,
// is flushed to the disk, and is then renamed over the destination. On any failure the
// destination is untouched, the temporary file is removed, an error line is logged and the
// error text is given back. The destination's folder must exist. A replaced file keeps its
// permission bits; a new one gets the usual ones (0666 less the umask).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
// Streams `from` into `to` (no size limit, not held in memory at once).
bool CopyFileAtomic(const std::string& from, const std::string& to, std::string* error = nullptr);

}  // namespace Engine
