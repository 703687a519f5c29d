#include "io/FileManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "io/Download.h"
#include "io/PathText.h"
#include "io/Paths.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/resources/Archive.h"
#include "platform/resources/Fetcher.h"
#include "platform/resources/Location.h"
#include "platform/resources/StorageRoots.h"

namespace Quorvel::IO {

FileManager* FileManager::instance = nullptr;

namespace {

namespace fs = std::filesystem;

const bool registered = Engine::StaticState::Register([] { FileManager::instance = nullptr; });

// A caller's folder or file name: empty (where allowed) or a single name, optionally behind one
// "/". Anything else logs an error and gives false.
bool AcceptName(std::string_view name, bool emptyAllowed, std::string_view what) {
    std::string_view bare = name;
    if (!bare.empty() && bare.front() == '/') bare.remove_prefix(1);
    if (bare.empty() ? emptyAllowed : PathText::IsSingleName(bare)) return true;
    Engine::Log::Error(std::string(what) + " \"" + std::string(name) + "\" refused: a single name is expected");
    return false;
}

void LogUnknownFolderPreset(const std::string& id) {
    Engine::Log::Error("Unable to find \"" + id + "\" folder preset");
}

// A preset that composes to no folder (a custom one with an empty location, or one that climbs
// out) would put a name given to it at the file system's root: nothing is created or deleted there.
bool PresetNamesAFolder(const FolderPreset& preset, std::string_view operation) {
    if (!Paths::GetFolderPath(preset).empty()) return true;
    Engine::Log::Error("Cannot " + std::string(operation) + " a folder in \"" + preset.id + "\": the preset names no folder");
    return false;
}

// A folder to list: a local folder, or a folder inside a local archive.
struct ListedFolder {
    bool found = false;
    fs::path local;                             // set for a local folder
    std::shared_ptr<Engine::Archive> archive;  // set for an archive folder
    std::string entry;                          // the folder's name inside the archive
};

ListedFolder OpenFolder(const std::string& path) {
    ListedFolder folder;
    // Web folders cannot be listed; "jar:file://" ones are local archives and can.
    if (path.empty() || PathText::StartsWith(path, "http://") || PathText::StartsWith(path, "https://")) return folder;
    const Engine::Location location = Engine::Location::Parse(path);
    std::error_code ec;
    if (location.kind == Engine::LocationKind::LocalFile) {
        if (fs::is_directory(location.path, ec)) {
            folder.found = true;
            folder.local = location.path;
        }
    } else if (location.kind == Engine::LocationKind::ArchiveEntry) {
        auto archive = Engine::Archive::Open(location.path);
        if (archive && archive->IsFolder(location.entry)) {
            folder.found = true;
            folder.archive = std::move(archive);
            folder.entry = location.entry;
        }
    }
    return folder;
}

// The part of an archive entry's name below `folder` ("" folder: the whole name), or nullopt when
// the entry is not below it.
std::optional<std::string> BelowArchiveFolder(const std::string& name, const std::string& folder) {
    if (folder.empty()) return name.empty() ? std::nullopt : std::optional<std::string>(name);
    if (name.size() <= folder.size() + 1 || name.compare(0, folder.size(), folder) != 0 || name[folder.size()] != '/')
        return std::nullopt;
    return name.substr(folder.size() + 1);
}

}  // namespace

void FileManager::Start() { instance = this; }

void FileManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

const FilePreset* FileManager::FindFilePreset(std::string_view id) {
    if (!instance) return nullptr;
    for (const FilePreset& preset : instance->filePresets)
        if (preset.id == id) return &preset;
    return nullptr;
}

std::string FileManager::Extension(const FilePreset& preset) {
    if (preset.fileFormat.empty() || preset.fileFormat.front() == '.') return preset.fileFormat;
    return "." + preset.fileFormat;
}

std::string FileManager::GetFolder(const std::string& folderID) {
    const FolderPreset* preset = Paths::FindFolderPreset(folderID);
    return preset ? Paths::GetFolderPath(*preset) : std::string();
}

std::string FileManager::GetFolder(const std::string& folderID, const std::string& subFolder) {
    const FolderPreset* preset = Paths::FindFolderPreset(folderID);
    if (!preset) return {};
    if (!AcceptName(subFolder, true, "Folder name")) return {};
    return Paths::GetFolderPath(*preset, subFolder);
}

std::vector<std::string> FileManager::GetFolders(const std::string& folderID) {
    std::vector<std::string> names;
    const FolderPreset* preset = Paths::FindFolderPreset(folderID);
    if (!preset) return names;
    const std::string path = Paths::GetFolderPath(*preset);
    const ListedFolder folder = OpenFolder(path);
    if (!folder.found) {
        Engine::Log::Error("Directory not found: " + path);
        return names;
    }
    if (folder.archive) {
        for (const Engine::ArchiveEntry& entry : folder.archive->Entries()) {
            auto below = BelowArchiveFolder(entry.name, folder.entry);
            if (entry.isFolder && below && below->find('/') == std::string::npos) names.push_back(*below);
        }
    } else {
        std::error_code ec;
        for (fs::directory_iterator it(folder.local, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_directory(typeError)) names.push_back(it->path().filename().string());
        }
        if (ec) Engine::Log::Error("Cannot list " + path + ": " + ec.message());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void FileManager::CreateFolder(const std::string& rootFolderID, const std::string& newFolder) {
    const FolderPreset* preset = Paths::FindFolderPreset(rootFolderID);
    if (!preset) {
        LogUnknownFolderPreset(rootFolderID);
        return;
    }
    if (!AcceptName(newFolder, true, "Folder name") || !PresetNamesAFolder(*preset, "create")) return;
    const std::string path = Paths::GetFolderPath(*preset, newFolder);
    const Engine::Location location = Engine::Location::Parse(path);
    if (path.empty() || PathText::IsArchiveOrWeb(path) || location.kind != Engine::LocationKind::LocalFile) {
        Engine::Log::Error("Cannot create folder " + path + ": not a local folder");
        return;
    }
    std::error_code ec;
    fs::create_directories(location.path, ec);
    if (ec) Engine::Log::Error("Cannot create folder " + path + ": " + ec.message());
}

void FileManager::DeleteFolder(const std::string& rootFolderID, const std::string& subFolder) {
    const FolderPreset* preset = Paths::FindFolderPreset(rootFolderID);
    if (!preset) {
        LogUnknownFolderPreset(rootFolderID);
        return;
    }
    // Never empty: the preset's whole folder, every project in it, would go.
    if (!AcceptName(subFolder, false, "Folder name") || !PresetNamesAFolder(*preset, "delete")) return;
    const std::string path = Paths::GetFolderPath(*preset, subFolder);
    Engine::Log::Info("Trying to delete folder: " + path);
    const Engine::Location location = Engine::Location::Parse(path);
    if (path.empty() || PathText::IsArchiveOrWeb(path) || location.kind != Engine::LocationKind::LocalFile) {
        Engine::Log::Error("Cannot delete folder " + path + ": not a local folder");
        return;
    }
    std::error_code ec;
    fs::remove_all(location.path, ec);
    if (ec) Engine::Log::Error("Cannot delete folder " + path + ": " + ec.message());
}

bool FileManager::FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string FileManager::GetFile(const std::string& fileID, const std::string& subFolder, const std::string& fileName) {
    const FilePreset* preset = FindFilePreset(fileID);
    if (!preset) return {};
    // Never empty: the path would name the folder itself (or a hidden ".ext" file in it).
    if (!AcceptName(fileName, false, "File name")) return {};
    std::string folder = GetFolder(preset->folderPreset, subFolder);
    // Without its folder the name would land at the file system's root.
    if (folder.empty()) return {};
    if (folder.back() != '/') folder += '/';
    return folder + fileName + Extension(*preset);
}

std::vector<std::string> FileManager::GetFiles(const std::string& fileID, const std::string& subFolder) {
    std::vector<std::string> files;
    const FilePreset* preset = FindFilePreset(fileID);
    if (!preset) return files;
    const std::string path = GetFolder(preset->folderPreset, subFolder);
    if (path.empty()) return files;
    const std::string extension = Extension(*preset);
    const ListedFolder folder = OpenFolder(path);
    if (!folder.found) {
        Engine::Log::Error("Directory not found: " + path);
        return files;
    }
    if (folder.archive) {
        for (const Engine::ArchiveEntry& entry : folder.archive->Entries()) {
            auto below = BelowArchiveFolder(entry.name, folder.entry);
            if (!entry.isFolder && below && PathText::EndsWith(*below, extension)) files.push_back(*below);
        }
    } else {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder.local, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            if (!PathText::EndsWith(it->path().filename().string(), extension)) continue;
            files.push_back(it->path().lexically_relative(folder.local).generic_string());
        }
        if (ec) Engine::Log::Error("Cannot list " + path + ": " + ec.message());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool FileManager::FileExists(const std::string& filePath) {
    if (PathText::IsArchiveOrWeb(filePath)) {
        Engine::Log::Warning("Unable to check if file exists due to archive or WEB location");
        return true;
    }
    if (filePath.empty()) return false;
    return Engine::Fetcher::ExistsNow(filePath).value_or(false);
}

std::string FileManager::NormalizeExistencePath(const std::string& filePath) {
    const std::string markers[] = {
        Engine::StorageRoots::ShippedAssetsRoot(),
        Engine::StorageRoots::PersistentDataRoot(),
        "file://",
        "://",
    };
    for (const std::string& joint : markers) {
        if (joint.empty() || filePath.find(joint) == std::string::npos) continue;
        std::vector<std::string> pieces = PathText::Split(filePath, joint);
        if (pieces.size() <= 1) return filePath;
        for (size_t i = 1; i < pieces.size(); ++i) pieces[i] = PathText::CollapseSlashes(pieces[i]);
        return PathText::Join(pieces, joint);
    }
    return filePath;
}

void FileManager::FileExists(const std::string& filePath, std::function<void(bool)> onResult) {
    const std::string path = NormalizeExistencePath(filePath);
    Engine::Log::Info(path);
    if (PathText::IsArchiveOrWeb(path)) {
        Download::Exists(path, std::move(onResult));
        return;
    }
    const bool exists = !path.empty() && Engine::Fetcher::ExistsNow(path).value_or(false);
    if (onResult) onResult(exists);
}

}  // namespace Quorvel::IO
