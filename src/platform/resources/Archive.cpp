#include "platform/resources/Archive.h"

#include <zip.h>

#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/RelativePath.h"

namespace Engine {

namespace fs = std::filesystem;

struct Archive::Impl {
    std::string path;
    zip_t* zip = nullptr;
    std::uintmax_t fileSize = 0;
    fs::file_time_type modified;
    std::vector<ArchiveEntry> entries;
    std::unordered_map<std::string, zip_uint64_t> files;  // name -> index
    std::set<std::string, std::less<>> folders;

    ~Impl() {
        if (zip) zip_discard(zip);
    }
};

namespace {

std::map<std::string, std::shared_ptr<Archive>>& Cache() {
    static std::map<std::string, std::shared_ptr<Archive>> cache;
    return cache;
}

const bool registered = StaticState::Register([] { Cache().clear(); });

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string CacheKey(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? fs::path(path) : absolute).lexically_normal().string();
}

}  // namespace

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Archive::~Archive() = default;

std::shared_ptr<Archive> Archive::Open(const std::string& path, std::string* error) {
    auto fail = [&](std::string text) -> std::shared_ptr<Archive> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    const std::string key = CacheKey(path);
    std::error_code ec;
    const fs::file_status status = fs::status(key, ec);
    auto& cache = Cache();
    if (!fs::is_regular_file(status)) {
        cache.erase(key);
        return fail(fs::exists(status) ? "Archive is not a file" : "Archive not found");
    }
    const std::uintmax_t size = fs::file_size(key, ec);
    const fs::file_time_type modified = fs::last_write_time(key, ec);
    if (auto found = cache.find(key); found != cache.end()) {
        const Impl& cached = *found->second->impl_;
        if (cached.fileSize == size && cached.modified == modified) return found->second;
        cache.erase(found);
    }

    int code = 0;
    zip_t* zip = zip_open(key.c_str(), ZIP_RDONLY, &code);
    if (!zip) return fail("Cannot open archive: " + ZipErrorText(code));
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->zip = zip;
    impl->fileSize = size;
    impl->modified = modified;

    const zip_int64_t count = zip_get_num_entries(zip, 0);
    std::set<std::string> listedFolders;
    auto addFolder = [&](const std::string& name) {
        if (name.empty() || !listedFolders.insert(name).second) return;
        impl->folders.insert(name);
        impl->entries.push_back({name, 0, true});
    };
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) continue;
        const std::string rawName = stat.name;
        std::string reason;
        auto name = RelativePath::Normalize(rawName, &reason);
        if (!name) {
            Log::Error("Archive " + path + ": entry \"" + rawName + "\" refused: " + reason);
            continue;
        }
        // Folders named by the files inside them, outermost first.
        for (size_t slash = name->find('/'); slash != std::string::npos; slash = name->find('/', slash + 1)) {
            addFolder(name->substr(0, slash));
        }
        const bool isFolder = !rawName.empty() && (rawName.back() == '/' || rawName.back() == '\\');
        if (isFolder) {
            addFolder(*name);
        } else if (!name->empty() && !impl->files.count(*name) && !impl->folders.count(*name)) {
            impl->files.emplace(*name, static_cast<zip_uint64_t>(i));
            const std::uint64_t entrySize = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
            impl->entries.push_back({*name, entrySize, false});
        }
    }

    std::shared_ptr<Archive> archive(new Archive(std::move(impl)));
    cache.emplace(key, archive);
    return archive;
}

void Archive::CloseAll() { Cache().clear(); }

const std::string& Archive::Path() const { return impl_->path; }

const std::vector<ArchiveEntry>& Archive::Entries() const { return impl_->entries; }

bool Archive::Exists(std::string_view name) const {
    auto normalized = RelativePath::Normalize(name);
    if (!normalized) return false;
    return normalized->empty() || impl_->files.count(*normalized) || impl_->folders.count(*normalized);
}

bool Archive::IsFolder(std::string_view name) const {
    auto normalized = RelativePath::Normalize(name);
    if (!normalized) return false;
    return normalized->empty() || impl_->folders.count(*normalized);
}

bool Archive::Read(std::string_view name, std::uint64_t sizeLimit, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    std::string reason;
    auto normalized = RelativePath::Normalize(name, &reason);
    if (!normalized) {
        error = "Archive entry \"" + std::string(name) + "\" refused: " + reason;
        Log::Error("Archive " + impl_->path + ": " + error);
        return false;
    }
    if (IsFolder(*normalized)) {
        error = "Archive entry is a folder: " + *normalized;
        return false;
    }
    const auto found = impl_->files.find(*normalized);
    if (found == impl_->files.end()) {
        error = "Archive entry not found: " + *normalized;
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(impl_->zip, found->second, 0, &stat) != 0) {
        error = "Cannot read archive entry " + *normalized + ": " + zip_strerror(impl_->zip);
        return false;
    }
    // The stated size is checked first, so that an oversized entry is never inflated.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > sizeLimit) {
        error = "Archive entry " + *normalized + " states " + std::to_string(stat.size) + " bytes, more than the size limit of " +
                std::to_string(sizeLimit) + " bytes";
        return false;
    }
    zip_file_t* file = zip_fopen_index(impl_->zip, found->second, 0);
    if (!file) {
        error = "Cannot read archive entry " + *normalized + ": " + zip_strerror(impl_->zip);
        return false;
    }
    if (stat.valid & ZIP_STAT_SIZE) bytes.reserve(static_cast<size_t>(stat.size));
    std::uint8_t buffer[64 * 1024];
    bool ok = true;
    while (true) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            error = "Cannot read archive entry " + *normalized + ": " + zip_file_strerror(file);
            ok = false;
            break;
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<std::uint64_t>(got) > sizeLimit) {
            error = "Archive entry " + *normalized + " is larger than the size limit of " + std::to_string(sizeLimit) + " bytes";
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    zip_fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace Engine
