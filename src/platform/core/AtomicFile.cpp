#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/StorageSync.h"

namespace Engine {

namespace {

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

bool WriteAll(int fd, const std::uint8_t* data, size_t size, std::string& error) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = "Cannot write: " + ErrnoText(written < 0 ? errno : EIO);
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::filesystem::path FolderOf(const std::filesystem::path& destination) {
    return destination.has_parent_path() ? destination.parent_path() : std::filesystem::path(".");
}

std::string TempName(const std::filesystem::path& destination) {
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    const unsigned value = seed ^ (static_cast<unsigned>(::getpid()) * 2654435761u) ^ (counter++ * 40503u);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", value);
    return (FolderOf(destination) / ("." + destination.filename().string() + ".tmp-" + suffix)).string();
}

void SyncFolder(const std::filesystem::path& destination) {
    const std::filesystem::path folder = FolderOf(destination);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: not every file system can sync a folder
    ::close(fd);
}

bool Fail(const std::string& path, std::string text, std::string* error) {
    Log::Error("Cannot write " + path + ": " + text);
    if (error) *error = std::move(text);
    return false;
}

// Creates the temporary file, lets `fill` write into it, then flushes and renames it.
bool WriteThroughTemp(const std::string& path, const std::function<bool(int, std::string&)>& fill, std::string* error) {
    const std::filesystem::path destination(path);
    if (destination.filename().empty()) return Fail(path, "no file name", error);

    RemoveLeftoverTemporaries(FolderOf(destination));

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = TempName(destination);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Fail(path, "Cannot create a temporary file: " + ErrnoText(errno), error);
    }
    if (fd < 0) return Fail(path, "Cannot create a temporary file", error);

    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);

    std::string text;
    bool ok = fill(fd, text);
    if (ok && ::fsync(fd) != 0) {
        text = "Cannot flush: " + ErrnoText(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        text = "Cannot close: " + ErrnoText(errno);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        text = "Cannot replace the file: " + ErrnoText(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(path, text, error);
    }
    SyncFolder(destination);
    StorageSync::FileWritten(path);
    return true;
}

}  // namespace

bool IsAtomicWriteTemporary(std::string_view name) {
    constexpr std::string_view marker = ".tmp-";
    constexpr std::size_t digits = 8;
    // "." + at least one character of the destination's name + marker + digits.
    if (name.size() < 2 + marker.size() + digits || name.front() != '.') return false;
    const std::string_view suffix = name.substr(name.size() - digits);
    for (const char c : suffix)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return name.substr(name.size() - digits - marker.size(), marker.size()) == marker;
}

std::size_t RemoveLeftoverTemporaries(const std::filesystem::path& folder, std::chrono::seconds minimumAge) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    const auto now = fs::file_time_type::clock::now();
    std::size_t removed = 0;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path& path = it->path();
        if (!IsAtomicWriteTemporary(path.filename().string())) continue;
        std::error_code entryError;
        // Not followed: a link of that name is not one of ours.
        if (!fs::is_regular_file(fs::symlink_status(path, entryError))) continue;
        const auto changed = fs::last_write_time(path, entryError);
        if (entryError || now - changed < minimumAge) continue;
        if (fs::remove(path, entryError)) ++removed;
    }
    if (removed > 0)
        Log::Info("Removed " + std::to_string(removed) + " leftover temporary file" + (removed == 1 ? "" : "s") + " in " +
                  folder.string());
    return removed;
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
    return WriteThroughTemp(
        path, [&](int fd, std::string& text) { return WriteAll(fd, bytes.data(), bytes.size(), text); }, error);
}

bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error) {
    return WriteFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool CopyFileAtomic(const std::string& from, const std::string& to, std::string* error) {
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return Fail(to, "Cannot open " + from + ": " + ErrnoText(errno), error);
    struct stat info {};
    if (::fstat(source, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(source);
        return Fail(to, "Cannot copy " + from + ": not a file", error);
    }
    const bool ok = WriteThroughTemp(
        to,
        [&](int fd, std::string& text) {
            std::uint8_t buffer[64 * 1024];
            while (true) {
                const ssize_t got = ::read(source, buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    text = "Cannot read " + from + ": " + ErrnoText(errno);
                    return false;
                }
                if (got == 0) return true;
                if (!WriteAll(fd, buffer, static_cast<size_t>(got), text)) return false;
            }
        },
        error);
    ::close(source);
    return ok;
}

}  // namespace Engine
