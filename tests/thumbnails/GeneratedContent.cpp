/*
 * Function-local statics build the shared test data on first use, so later calls in the same
 * process reuse it, even after a failure.
 */
#include "GeneratedContent.h"

#include <gtest/gtest.h>

#include "content/ContentGenerator.h"
#include "support/TestSupport.h"
#include "templates/TemplateGenerator.h"

namespace ThumbnailTests {

const std::filesystem::path& Templates() {
    static TestSupport::TempDir folder;
    static const bool written = [] {
        std::string error;
        auto generated = Quorvel::Templates::TemplateGenerator::Generate(
            std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets" / "products", error);
        if (!generated) return false;
        return Quorvel::Templates::TemplateGenerator::WriteFolder(*generated, folder.Path(), folder / "listing.txt").empty();
    }();
    // Checked on every call, so each test that asks for the templates reports a failed generation,
    // while the content's check runs only once, inside its initialiser.
    EXPECT_TRUE(written);
    return folder.Path();
}

const Quorvel::Content::ContentFiles& Content() {
    static const Quorvel::Content::ContentFiles files = [] {
        Quorvel::Content::GeneratorSettings settings;
        settings.sourceRoot = std::filesystem::path(QUORVEL_SOURCE_DIR) / "assets";
        settings.version = "0.0.0";
        Quorvel::Content::ContentGenerator generator(settings);
        const auto report = generator.Run();
        EXPECT_TRUE(report.Succeeded()) << report.Summary();
        return generator.Files();
    }();
    return files;
}

// The lookup keeps a reference to the files, so they must outlive it and whatever holds it.
Quorvel::Thumbnails::TemplateThumbnails::ContentLookup LookupIn(const Quorvel::Content::ContentFiles& files) {
    return [&files](const std::string& path) { return files.Find(path); };
}

}  // namespace ThumbnailTests
