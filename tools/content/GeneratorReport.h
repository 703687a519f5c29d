#pragma once
// What a content generation made, or why it failed.
#include <cstddef>
#include <string>
#include <vector>

namespace Quorvel::Content {

struct GeneratorReport {
    std::vector<std::string> errors;
    std::size_t catalogueTables = 0;
    std::size_t catalogueRows = 0;
    std::size_t textures = 0;
    std::size_t lightMaps = 0;
    std::size_t sprites = 0;
    std::size_t configFiles = 0;
    std::size_t targetFiles = 0;  // printable target pages and their dataset's two files
    std::size_t files = 0;
    std::size_t bytes = 0;
    // Files of the output folder rewritten because their content changed, and files removed
    // because no source makes them any more.
    std::size_t filesWritten = 0;
    std::size_t filesRemoved = 0;
    // Entries of the archive: the whole output folder, with what other steps put there.
    std::size_t archivedFiles = 0;

    bool Succeeded() const { return errors.empty(); }
    std::string Summary() const;
};

}  // namespace Quorvel::Content
