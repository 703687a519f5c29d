#pragma once
// What the persistent catalogue copy was copied from: the size and a hash of the shipped file's
// bytes, kept in a small text file beside the copy (target + ".shipped"). A start compares it with
// the shipped file to tell an install whose copy is older than the catalogue it ships; the hash
// detects changes, it is no protection against tampering.
#include <cstdint>
#include <span>
#include <string>

namespace Quorvel::Database::ShippedStamp {

// "<size> <64-bit FNV-1a hash in hexadecimal>" of the bytes.
std::string Of(std::span<const std::uint8_t> bytes);
// The file the stamp of `target` is kept in.
std::string PathFor(const std::string& target);
// The recorded stamp of `target`, "" when there is none.
std::string Read(const std::string& target);
// Records `stamp` for `target` (written atomically); false with the error text on failure.
bool Write(const std::string& target, const std::string& stamp, std::string* error = nullptr);
// Whether the stamp of the copy's own bytes is `stamp`: a copy made before stamps were recorded
// is reused when it holds the shipped bytes.
bool CopyHas(const std::string& target, const std::string& stamp);

}  // namespace Quorvel::Database::ShippedStamp
