#pragma once
// The configuration files of the shipped assets:
//   Resources/AppCfg.json          from config/AppCfg.json ("@VERSION@" in its texts replaced)
//   Resources/ui/AppGallery.json   from config/AppGallery.json
//   Resources/build_manifest.json  written here: project name, version, catalogue file and the
//                                  number of shipped files; no date, so that builds compare.
// The pictures the records name (appIcon, appSplash, galleryItems) must be among the files
// already generated. Both records are written back in a fixed layout (two-space indent).
#include <filesystem>
#include <string>

#include "content/ContentFiles.h"

namespace Quorvel::Content {

class ConfigFiles {
public:
    static constexpr const char* versionMark = "@VERSION@";
    static constexpr const char* appConfigPath = "Resources/AppCfg.json";
    static constexpr const char* galleryPath = "Resources/ui/AppGallery.json";
    static constexpr const char* manifestPath = "Resources/build_manifest.json";

    // Adds the three files; the error text on failure. `count` receives how many were added.
    static std::string AddAll(const std::filesystem::path& configFolder, const std::string& version, ContentFiles& files,
                              std::size_t& count);
};

}  // namespace Quorvel::Content
