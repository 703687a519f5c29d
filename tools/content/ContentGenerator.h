#pragma once
// One generation of the demo content:
//   1. the catalogue "catalogue.db" from catalogue/schema.sql and catalogue/content/*.sql
//      (scripts in name order);
//   2. the images described by textures/*.json (files in name order), below Resources/;
//   3. the app configuration, gallery record and build manifest (config/, see ConfigFiles);
//   4. the output folder brought up to date, and the zip archive of the whole folder written
//      (with the files other build steps put there).
// Sources are read in a fixed order and nothing depends on the clock or the machine, so two
// generations from the same sources give the same bytes.
#include <filesystem>
#include <utility>
#include <vector>

#include "content/ContentFiles.h"
#include "content/GeneratorReport.h"
#include "content/GeneratorSettings.h"

namespace Quorvel::Content {

class ContentGenerator {
public:
    explicit ContentGenerator(GeneratorSettings settings) : settings_(std::move(settings)) {}

    // Makes the files (and writes them where the settings say); a failing step stops the
    // generation before anything is written.
    GeneratorReport Run();

    // The files of the last Run().
    const ContentFiles& Files() const { return files_; }

    // The sources a generation reads, in the order it reads them.
    static std::filesystem::path SchemaFile(const std::filesystem::path& sourceRoot);
    static std::vector<std::filesystem::path> CatalogueScripts(const std::filesystem::path& sourceRoot);
    static std::vector<std::filesystem::path> ImageDescriptions(const std::filesystem::path& sourceRoot);

private:
    bool Make(GeneratorReport& report);
    bool Write(GeneratorReport& report);

    GeneratorSettings settings_;
    ContentFiles files_;
};

}  // namespace Quorvel::Content
