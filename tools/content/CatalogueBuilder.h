#pragma once
// Builds the catalogue file from SQL text: the schema first, then the content scripts in the
// order given. Everything runs in an in-memory database that is compacted and serialised at the
// end, so the same scripts give the same bytes. Content scripts fill tables; a table they create
// is refused (tables belong to the schema).
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentFiles.h"

namespace Quorvel::Content {

class CatalogueBuilder {
public:
    struct Outcome {
        ContentFiles::Bytes bytes;
        std::size_t tables = 0;
        std::size_t rows = 0;
        // "<file>:<line>: <message>" for the first failing statement; empty on success.
        std::string error;
        bool Succeeded() const { return error.empty(); }
    };

    static Outcome Build(const std::filesystem::path& schemaFile, const std::vector<std::filesystem::path>& contentFiles);
};

}  // namespace Quorvel::Content
