#pragma once
// Copies listed shipped files into writable storage every time the application starts: its own
// list, then the streamingAssetsToExtract list of the application configuration "AppCfg".
// Paths may hold "<StreamingAssets>" (the shipped-assets folder) and "<PersistantAssets>" (the
// persistent data folder). All copies start at once and are written as they arrive, each
// through a temporary file renamed over the destination, so a failed download or write leaves
// the destination as it was.
//
// Copies read only from the shipped assets and write only into the persistent data folder: a
// source must be "<StreamingAssets>/" and a destination "<PersistantAssets>/" followed by a
// path that stays inside (relative, no drive letter, no "..", no control character, no further
// constant). Any other entry, and a destination that is no local file, is refused with an error
// line; SaveFile refuses the same destinations.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class AppConfiguration;

class StreamingAssetsExtractor : public Engine::ComponentOf<StreamingAssetsExtractor> {
public:
    struct FilePathDuo {
        std::string id;
        std::string sourceFilePath;
        std::string destinationFilePath;
    };

    static constexpr const char* streamingAssetsConstant = "<StreamingAssets>";
    static constexpr const char* persistantAssetsConstant = "<PersistantAssets>";

    std::vector<FilePathDuo> files;
    // The application configuration, once loaded at start.
    std::shared_ptr<const AppConfiguration> appCfg;

    // Logs the number of entries, prepares each destination's folders and starts its download.
    static void CopyFiles(const std::vector<FilePathDuo>& filesToExtract);
    // Every "<StreamingAssets>", then every "<PersistantAssets>", replaced by its folder.
    static std::string ApplyPathConstants(const std::string& path);
    // Creates the missing folders of the path's directory part, from the root down.
    static void CheckFolderStructure(const std::string& path);
    // Writes the bytes to the path (constants applied) through a temporary file; false on failure
    // or when the path is not inside the persistent data folder.
    static bool SaveFile(const std::string& filePath, const std::vector<std::uint8_t>& contentBytes);

protected:
    void Start() override;
};
