#pragma once
// The two storage roots of the application plus a cache folder. The app sets them once at start
// (main thread); they can be read from anywhere afterwards.
//
// Shipped-assets root: read-only files delivered with the application. Either a plain folder, or
// a zip archive file; inside an archive the root reads "<archive path>!" so that "/" + a relative
// path gives "<archive path>!/<entry>", the form Fetcher and Archive understand. A root given as
// "jar:file://<archive>!/<folder>" is kept as written (the same form on Android packages).
// Persistent data root: writable storage private to the application,
// "$XDG_DATA_HOME/<appId>" or "~/.local/share/<appId>"; created when first asked for.
// Temporary cache root: "$XDG_CACHE_HOME/<appId>" or "~/.cache/<appId>"; created when first asked
// for. Its content may be deleted between runs.
#include <string>
#include <string_view>

namespace Engine {

class StorageRoots {
public:
    static constexpr std::string_view defaultAppId = "quorvel";

    static void SetAppId(std::string appId);
    static std::string AppId();

    // A folder, a zip archive file, or a "jar:" URL. Without a call the folder "assets" beside the
    // executable is used.
    static void SetShippedAssetsRoot(std::string path);
    static std::string ShippedAssetsRoot();
    // True when the shipped assets are read from an archive.
    static bool ShippedAssetsInArchive();

    // Overrides the folder (tests, command-line flag); "" goes back to the default.
    static void SetPersistentDataRoot(std::string path);
    // The folder, created with its parents when missing (an error is logged when that fails).
    static std::string PersistentDataRoot();
    // Where the persistent data folder is when nothing overrides it (nothing is created).
    static std::string DefaultPersistentDataRoot();

    static void SetTemporaryCacheRoot(std::string path);
    static std::string TemporaryCacheRoot();
    static std::string DefaultTemporaryCacheRoot();

    // A location under a root; "" with an error line when `relative` climbs out of it.
    static std::string ShippedAssetsPath(std::string_view relative);
    static std::string PersistentDataPath(std::string_view relative);

    static char DirectorySeparator();
};

}  // namespace Engine
