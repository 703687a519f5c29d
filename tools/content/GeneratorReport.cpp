#include "content/GeneratorReport.h"

namespace Quorvel::Content {

std::string GeneratorReport::Summary() const {
    if (!Succeeded()) {
        std::string text = "content generation failed:";
        for (const std::string& error : errors) text += "\n  " + error;
        return text;
    }
    return "content: " + std::to_string(files) + " files, " + std::to_string(bytes / 1024) + " KiB; catalogue " +
           std::to_string(catalogueTables) + " tables, " + std::to_string(catalogueRows) + " rows; " + std::to_string(textures) +
           " textures, " + std::to_string(lightMaps) + " light maps, " + std::to_string(sprites) + " interface images, " +
           std::to_string(configFiles) + " configuration files, " + std::to_string(targetFiles) + " target files; " + std::to_string(filesWritten) + " written, " +
           std::to_string(filesRemoved) + " removed, " + std::to_string(archivedFiles) + " archived";
}

}  // namespace Quorvel::Content
