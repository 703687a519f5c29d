#pragma once
// Writing files so that a reader, or the next start after a crash, sees either the old content or
// the new one, never a part: the content goes to a temporary file in the destination's folder,
// is flushed to the disk, and is then renamed over the destination. On any failure the
// destination is untouched, the temporary file is removed, an error line is logged and the
// error text is given back. The destination's folder must exist. A replaced file keeps its
// permission bits; a new one gets the usual ones (0666 less the umask).
//
// Each write has a temporary file of its own (".NAME.tmp-" and 8 hexadecimal digits), so two
// writers of one file, in two processes or two threads, never mix their contents: the last
// complete write wins. A write killed before its rename leaves its temporary file behind; such
// leftovers of this pattern, older than `kLeftoverAge`, are removed whenever their folder is
// written again. Nothing else in the folder is ever touched.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Older than any write still under way: a running write keeps its file's time fresh.
inline constexpr std::chrono::minutes kLeftoverAge{5};

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
// Streams `from` into `to` (no size limit, not held in memory at once).
bool CopyFileAtomic(const std::string& from, const std::string& to, std::string* error = nullptr);

// Whether a file name has the pattern of this writer's temporary files.
bool IsAtomicWriteTemporary(std::string_view fileName);
// Removes the regular files of that pattern in `folder` (not below it) last changed longer than
// `minimumAge` ago; gives how many went. Writes call it on their folder; a start may call it on
// the folders it owns.
std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& folder,
                                      std::chrono::seconds minimumAge = kLeftoverAge);

}  // namespace Engine
