#pragma once
// A zip archive opened for reading. Open archives are kept by path, so that every read of the
// shipped assets reuses one open file; the cache and the archives are for the main thread only.
// Entry names are normalised with RelativePath: entries whose names climb out of the archive
// ("..", a leading "/") are left out of the listing with an error line and can never be read.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ArchiveEntry {
    std::string name;  // normalised, "/" separated, without a trailing "/"
    std::uint64_t size = 0;
    bool isFolder = false;
};

class Archive {
public:
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The cached archive for `path`, opened when it is not cached yet or when the file changed
    // since (size or modification time). Null with `error` set when it cannot be opened.
    static std::shared_ptr<Archive> Open(const std::string& path, std::string* error = nullptr);
    // Forgets every cached archive (holders keep theirs open until they let go).
    static void CloseAll();

    const std::string& Path() const;
    // Entries in archive order; folders that only show in the names of their files are listed too.
    const std::vector<ArchiveEntry>& Entries() const;
    // A file or folder named so; "" is the archive's root.
    bool Exists(std::string_view name) const;
    bool IsFolder(std::string_view name) const;
    // The whole content of a file entry. False with `error` set for a missing entry, a folder, a
    // refused name, an entry larger than `sizeLimit` bytes, or damaged data.
    bool Read(std::string_view name, std::uint64_t sizeLimit, std::vector<std::uint8_t>& bytes, std::string& error);

private:
    struct Impl;
    explicit Archive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
