#include "platform/resources/StorageRoots.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/Archive.h"
#include "platform/resources/Location.h"
#include "platform/resources/RelativePath.h"

namespace Engine {

namespace {

struct Roots {
    std::mutex mutex;
    std::string appId{StorageRoots::defaultAppId};
    std::string shippedAssets;  // "" = the default
    bool shippedInArchive = false;
    std::string persistentData;  // "" = the default
    std::string temporaryCache;  // "" = the default
};

Roots& GetRoots() {
    static Roots roots;
    return roots;
}

const bool registered = StaticState::Register([] {
    Roots& roots = GetRoots();
    std::lock_guard lock(roots.mutex);
    roots.appId = std::string(StorageRoots::defaultAppId);
    roots.shippedAssets.clear();
    roots.shippedInArchive = false;
    roots.persistentData.clear();
    roots.temporaryCache.clear();
});

std::string StripTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An XDG base folder: the variable when it holds an absolute path (relative ones are ignored, as
// the XDG rules say), otherwise $HOME followed by `homeRelative`, otherwise the temporary folder.
std::string XdgFolder(const char* variable, const char* homeRelative, const std::string& appId) {
    namespace fs = std::filesystem;
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return (fs::path(value) / appId).string();
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return (fs::path(home) / homeRelative / appId).string();
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    return (temp / (appId + "-" + variable)).string();
}

std::string DefaultShippedAssets() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets";
    return (exe.parent_path() / "assets").string();
}

std::string EnsureFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create folder " + path + ": " + ec.message());
    return path;
}

std::string UnderRoot(const std::string& root, std::string_view relative) {
    std::string error;
    auto normalized = RelativePath::Normalize(relative, &error);
    if (!normalized) {
        Log::Error("Path \"" + std::string(relative) + "\" refused: " + error);
        return {};
    }
    // Behind a URL root ("jar:file://...!/assets") names are percent-encoded, as URLs need.
    const bool urlRoot = root.rfind("jar:", 0) == 0 || root.rfind("file:", 0) == 0;
    return RelativePath::Join(root, urlRoot ? Location::PercentEncodePath(*normalized) : *normalized);
}

}  // namespace

void StorageRoots::SetAppId(std::string appId) {
    Roots& roots = GetRoots();
    std::lock_guard lock(roots.mutex);
    roots.appId = appId.empty() ? std::string(defaultAppId) : std::move(appId);
}

std::string StorageRoots::AppId() {
    Roots& roots = GetRoots();
    std::lock_guard lock(roots.mutex);
    return roots.appId;
}

void StorageRoots::SetShippedAssetsRoot(std::string path) {
    namespace fs = std::filesystem;
    std::string root;
    bool inArchive = false;
    if (path.rfind("jar:", 0) == 0 || Location::Parse(path).kind == LocationKind::ArchiveEntry) {
        root = StripTrailingSeparators(std::move(path));
        inArchive = true;
    } else if (!path.empty()) {
        root = StripTrailingSeparators(std::move(path));
        std::error_code ec;
        if (fs::is_regular_file(root, ec)) {
            std::string error;
            if (!Archive::Open(root, &error)) Log::Error("Shipped assets archive " + root + ": " + error);
            root += '!';
            inArchive = true;
        } else if (!fs::is_directory(root, ec)) {
            Log::Warning("Shipped assets folder " + root + " does not exist");
        }
    }
    Roots& roots = GetRoots();
    std::lock_guard lock(roots.mutex);
    roots.shippedAssets = std::move(root);
    roots.shippedInArchive = inArchive;
}

std::string StorageRoots::ShippedAssetsRoot() {
    Roots& roots = GetRoots();
    {
        std::lock_guard lock(roots.mutex);
        if (!roots.shippedAssets.empty()) return roots.shippedAssets;
    }
    return DefaultShippedAssets();
}

bool StorageRoots::ShippedAssetsInArchive() {
    Roots& roots = GetRoots();
    std::lock_guard lock(roots.mutex);
    return roots.shippedInArchive;
}

void StorageRoots::SetPersistentDataRoot(std::string path) {
    Roots& roots = GetRoots();
    std::lock_guard lock(roots.mutex);
    roots.persistentData = path.empty() ? std::string() : StripTrailingSeparators(std::move(path));
}

std::string StorageRoots::DefaultPersistentDataRoot() {
    return XdgFolder("XDG_DATA_HOME", ".local/share", AppId());
}

std::string StorageRoots::PersistentDataRoot() {
    std::string root;
    {
        Roots& roots = GetRoots();
        std::lock_guard lock(roots.mutex);
        root = roots.persistentData;
    }
    return EnsureFolder(root.empty() ? DefaultPersistentDataRoot() : root);
}

void StorageRoots::SetTemporaryCacheRoot(std::string path) {
    Roots& roots = GetRoots();
    std::lock_guard lock(roots.mutex);
    roots.temporaryCache = path.empty() ? std::string() : StripTrailingSeparators(std::move(path));
}

std::string StorageRoots::DefaultTemporaryCacheRoot() {
    return XdgFolder("XDG_CACHE_HOME", ".cache", AppId());
}

std::string StorageRoots::TemporaryCacheRoot() {
    std::string root;
    {
        Roots& roots = GetRoots();
        std::lock_guard lock(roots.mutex);
        root = roots.temporaryCache;
    }
    return EnsureFolder(root.empty() ? DefaultTemporaryCacheRoot() : root);
}

std::string StorageRoots::ShippedAssetsPath(std::string_view relative) {
    return UnderRoot(ShippedAssetsRoot(), relative);
}

std::string StorageRoots::PersistentDataPath(std::string_view relative) {
    return UnderRoot(PersistentDataRoot(), relative);
}

char StorageRoots::DirectorySeparator() {
    return static_cast<char>(std::filesystem::path::preferred_separator);
}

}  // namespace Engine
