#include "content/ContentGenerator.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "content/ArchiveWriter.h"
#include "content/TargetPages.h"
#include "content/CatalogueBuilder.h"
#include "content/ConfigFiles.h"
#include "content/ImageLibrary.h"
#include "content/ImageDescriptionReader.h"
#include "platform/core/AtomicFile.h"

namespace Quorvel::Content {

namespace {

// The files of a folder with that extension, in name order; none when the folder is missing.
std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& folder, const std::string& extension) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::filesystem::path ContentGenerator::SchemaFile(const std::filesystem::path& sourceRoot) {
    return sourceRoot / "catalogue" / "schema.sql";
}

std::vector<std::filesystem::path> ContentGenerator::CatalogueScripts(const std::filesystem::path& sourceRoot) {
    return FilesWithExtension(sourceRoot / "catalogue" / "content", ".sql");
}

std::vector<std::filesystem::path> ContentGenerator::ImageDescriptions(const std::filesystem::path& sourceRoot) {
    return FilesWithExtension(sourceRoot / "textures", ".json");
}

GeneratorReport ContentGenerator::Run() {
    GeneratorReport report;
    files_ = ContentFiles();
    if (Make(report)) Write(report);
    if (!report.Succeeded()) files_ = ContentFiles();
    return report;
}

bool ContentGenerator::Make(GeneratorReport& report) {
    const std::filesystem::path& sources = settings_.sourceRoot;
    if (!std::filesystem::is_directory(sources)) {
        report.errors.push_back(sources.string() + ": no such source folder");
        return false;
    }
    if (settings_.version.empty()) {
        report.errors.push_back("no version given");
        return false;
    }

    const std::vector<std::filesystem::path> scripts = CatalogueScripts(sources);
    if (scripts.empty()) {
        report.errors.push_back((sources / "catalogue" / "content").string() + ": no content script");
        return false;
    }
    CatalogueBuilder::Outcome catalogue = CatalogueBuilder::Build(SchemaFile(sources), scripts);
    if (!catalogue.Succeeded()) {
        report.errors.push_back(catalogue.error);
        return false;
    }
    report.catalogueTables = catalogue.tables;
    report.catalogueRows = catalogue.rows;
    files_.Add("catalogue.db", std::move(catalogue.bytes));

    std::vector<ImageDescription> descriptions;
    for (const std::filesystem::path& file : ImageDescriptions(sources)) {
        ImageDescriptionReader::Outcome read = ImageDescriptionReader::ReadFile(file);
        if (!read.Succeeded()) {
            report.errors.push_back(read.error);
            return false;
        }
        std::move(read.descriptions.begin(), read.descriptions.end(), std::back_inserter(descriptions));
    }
    const ImageLibrary::Outcome images = ImageLibrary::PaintAll(descriptions, files_);
    if (!images.Succeeded()) {
        report.errors.push_back(images.error);
        return false;
    }
    report.textures = images.textures;
    report.lightMaps = images.lightMaps;
    report.sprites = images.sprites;

    // The printable target pages and their dataset, drawn with the interface pictures above.
    const std::size_t before = files_.Files().size();
    if (std::string error = TargetPages::AddAll(files_); !error.empty()) {
        report.errors.push_back(std::move(error));
        return false;
    }
    report.targetFiles = files_.Files().size() - before;

    if (std::string error = ConfigFiles::AddAll(sources / "config", settings_.version, files_, report.configFiles); !error.empty()) {
        report.errors.push_back(std::move(error));
        return false;
    }
    report.files = files_.Files().size();
    report.bytes = files_.TotalBytes();
    return true;
}

bool ContentGenerator::Write(GeneratorReport& report) {
    if (!settings_.outputRoot.empty()) {
        std::vector<std::string> previous;
        if (!settings_.stampPath.empty()) previous = ContentFiles::ParseListing(ReadText(settings_.stampPath));
        const ContentFiles::WriteOutcome written = files_.WriteFolder(settings_.outputRoot, previous);
        report.filesWritten = written.written;
        report.filesRemoved = written.removed;
        if (!written.error.empty()) {
            report.errors.push_back(written.error);
            return false;
        }
    }
    if (!settings_.archivePath.empty()) {
        // The archive holds the whole folder: other build steps write their content there too.
        ContentFiles archived;
        std::string error;
        if (!settings_.outputRoot.empty() && !ContentFiles::ReadFolder(settings_.outputRoot, archived, error)) {
            report.errors.push_back(std::move(error));
            return false;
        }
        error = ArchiveWriter::Write(settings_.outputRoot.empty() ? files_ : archived, settings_.archivePath);
        if (!error.empty()) {
            report.errors.push_back(std::move(error));
            return false;
        }
        report.archivedFiles = settings_.outputRoot.empty() ? files_.Files().size() : archived.Files().size();
    }
    if (!settings_.stampPath.empty()) {
        std::error_code ignored;
        if (settings_.stampPath.has_parent_path()) std::filesystem::create_directories(settings_.stampPath.parent_path(), ignored);
        std::string error;
        if (!Engine::WriteFileAtomic(settings_.stampPath.string(), files_.Listing(), &error)) {
            report.errors.push_back("cannot write " + settings_.stampPath.string() + ": " + error);
            return false;
        }
    }
    return true;
}

}  // namespace Quorvel::Content
