#pragma once
// Where a content generation reads its sources and writes its results.
#include <filesystem>
#include <string>

namespace Quorvel::Content {

struct GeneratorSettings {
    // The source folder: catalogue/, textures/ and config/ below it.
    std::filesystem::path sourceRoot;
    // The shipped-assets folder to fill (created when missing).
    std::filesystem::path outputRoot;
    // The zip archive of the output folder (of the generated files when there is no folder);
    // none is written when empty.
    std::filesystem::path archivePath;
    // The project version written into the build manifest and the app configuration.
    std::string version;
    // A file listing what the last generation wrote; files it lists that are no longer generated
    // are removed from the output folder. None is kept when empty.
    std::filesystem::path stampPath;
};

}  // namespace Quorvel::Content
