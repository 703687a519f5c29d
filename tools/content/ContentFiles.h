#pragma once
// The generated files by relative path ("/" separated, below the shipped-assets root), kept in
// byte order of their paths so that every listing, folder write and archive is in one order.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Content {

class ContentFiles {
public:
    using Bytes = std::vector<std::uint8_t>;

    // False when the path is already taken or is no plain relative path.
    bool Add(const std::string& relativePath, Bytes bytes);
    bool Add(const std::string& relativePath, std::string_view text);
    bool Contains(const std::string& relativePath) const { return files_.count(relativePath) > 0; }
    const Bytes* Find(const std::string& relativePath) const;

    const std::map<std::string, Bytes>& Files() const { return files_; }
    std::size_t TotalBytes() const;

    // A path made of "/" separated names, none empty, ".", ".." or holding a "\".
    static bool IsPlainRelativePath(std::string_view path);

    struct WriteOutcome {
        std::size_t written = 0;
        std::size_t removed = 0;
        std::string error;
    };
    // Writes every file below root (files whose content is already there are left untouched)
    // and removes the files of previousPaths that are no longer part of the set.
    WriteOutcome WriteFolder(const std::filesystem::path& root, const std::vector<std::string>& previousPaths) const;

    // Every file below root, except hidden ones (names starting with "."), which are what an
    // unfinished write leaves. False with `error` set when a file cannot be read.
    static bool ReadFolder(const std::filesystem::path& root, ContentFiles& files, std::string& error);

    // The listing read back by the next generation: one path per line.
    std::string Listing() const;
    static std::vector<std::string> ParseListing(std::string_view text);

private:
    std::map<std::string, Bytes> files_;
};

}  // namespace Quorvel::Content
