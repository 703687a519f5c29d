#pragma once
// File presets, and folder and file operations on the folder presets of Paths. One instance,
// registered when it starts; the operations are static.
//
// The names callers pass in (a project's folder, a file name) are single names: "/", "\", "."
// and ".." are refused with an error line, so no name reaches outside its preset's folder. A "!"
// is an ordinary character of a name. Unknown preset ids give the empty text or an empty list.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/AccessType.h"
#include "io/FilePreset.h"
#include "io/PresetPath.h"
#include "platform/core/Component.h"

namespace Quorvel::IO {

class FileManager : public Engine::ComponentOf<FileManager> {
public:
    std::vector<FilePreset> filePresets;
    // Kept with the presets; no operation reads them.
    AccessType defaultAccessType = AccessType::Default;
    PresetPath defaultPresetPath = PresetPath::Default;

    static FileManager* instance;

    // The folder of folder preset `folderID` (Paths::GetFolderPath), or "".
    static std::string GetFolder(const std::string& folderID);
    static std::string GetFolder(const std::string& folderID, const std::string& subFolder);
    // Names of the direct subfolders of the preset's folder (a local folder or a folder inside the
    // shipped archive), sorted. A folder that does not exist logs "Directory not found: " + path.
    static std::vector<std::string> GetFolders(const std::string& folderID);
    // Creates GetFolder(rootFolderID, newFolder) with its missing parents. Refused (an error line)
    // for a preset that names no folder.
    static void CreateFolder(const std::string& rootFolderID, const std::string& newFolder);
    // Deletes GetFolder(rootFolderID, subFolder) with everything in it. The preset's folder itself
    // (an empty name) is never deleted, nor anything through a preset that names no folder.
    static void DeleteFolder(const std::string& rootFolderID, const std::string& subFolder);
    static bool FolderExists(const std::string& path);

    // GetFolder(preset's folder, subFolder) + "/" + fileName + "." + extension; "" for an unknown
    // preset or an empty file name. "xml" and ".xml" give the same name.
    static std::string GetFile(const std::string& fileID, const std::string& subFolder, const std::string& fileName);
    // Every file with the preset's extension below GetFolder(preset's folder, subFolder), nested
    // folders included, relative to that folder ("/" separated), sorted.
    static std::vector<std::string> GetFiles(const std::string& fileID, const std::string& subFolder);

    // At once: "jar:" and web paths cannot be checked (a warning, and true); local files and
    // entries of a local archive are looked up. Folders count as missing.
    static bool FileExists(const std::string& filePath);
    // Normalises the path, then answers: local files and archive entries at once (inside this
    // call), "jar:" and web paths after a request (Download::Exists).
    static void FileExists(const std::string& filePath, std::function<void(bool)> onResult);
    // The normalisation of the deferred check: behind the shipped-assets or persistent data folder,
    // "file://" or "://" (the first of them the path holds), every run of "/" becomes one.
    static std::string NormalizeExistencePath(const std::string& filePath);

    // The first preset whose id equals `id` exactly, or null.
    static const FilePreset* FindFilePreset(std::string_view id);
    // The preset's extension with its leading "." ("" for an empty format).
    static std::string Extension(const FilePreset& preset);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Quorvel::IO
