#pragma once
// Folder presets and the composition of folder paths and URLs from a root, an access kind and a
// subfolder. One Paths component per application; it becomes `instance` when it wakes up and at
// once makes sure the local folders of all its presets exist. The operations are static and read
// the instance's defaults and presets (with no instance, the defaults are Default and there are no
// presets).
//
// Relative parts below a root never climb out of it: a subfolder with a ".." segment under the
// shipped-assets or persistent data folder, or below a preset's folder, is refused with an error
// line and gives the empty text.
#include <string>
#include <string_view>
#include <vector>

#include "io/AccessType.h"
#include "io/FolderPreset.h"
#include "io/PresetPath.h"
#include "platform/core/Component.h"

namespace Quorvel::IO {

class Paths : public Engine::ComponentOf<Paths> {
public:
    AccessType defaultAccessType = AccessType::Default;
    PresetPath defaultPresetPath = PresetPath::Default;
    std::vector<FolderPreset> folderPresets;

    static Paths* instance;

    // Prefix ("http://" or "https://" for the web kinds) + root folder + "/" + subFolder (nothing
    // for an empty subfolder). A Custom root (or a default that is Default or Custom) gives prefix +
    // subFolder. Access type and root Default stand for the instance's defaults.
    static std::string GetFolderPath(AccessType accessType, PresetPath presetPath, const std::string& subFolder);
    static std::string GetFolderPath(PresetPath presetPath, const std::string& subFolder);
    static std::string GetFolderPath(AccessType accessType, PresetPath presetPath);
    static std::string GetFolderPath(PresetPath presetPath);
    static std::string GetFolderPath(const FolderPreset& folderPreset);
    // The preset's folder with `subFolder` added (AddSubfolder).
    static std::string GetFolderPath(const FolderPreset& folderPreset, const std::string& subFolder);

    // baseFolder without its trailing "/"s, one "/", subFolder without one leading "/":
    // ("a/", "/b") -> "a/b", ("a", "") -> "a/", ("", "b") -> "/b".
    static std::string AddSubfolder(const std::string& baseFolder, const std::string& subFolder);

    // The root's folder path joined to relPath with exactly one "/".
    static std::string GetFilePath(AccessType accessType, PresetPath presetPath, const std::string& relPath);

    // Creates every missing folder along a local path. Archive ("jar:", "<archive>!/...") and web
    // locations and "//" network paths are left alone.
    static void ValidatePath(const std::string& path);
    // ValidatePath of every folder preset's folder, in list order.
    static void ValidateFolderPresets();

    // The first preset whose id equals `id` exactly, or null.
    static const FolderPreset* FindFolderPreset(std::string_view id);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Quorvel::IO
