// content_generator: generates the demo content.
//   content_generator --sources <assets folder> --output <shipped-assets folder>
//                     [--archive <zip>] [--stamp <file>] --version <x.y.z>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "content/ContentGenerator.h"
#include "content/InterfacePainters.h"
#include "content/MaterialPainters.h"
#include "platform/core/Log.h"
#include "thumbnails/TemplateThumbnails.h"

namespace {

int Usage(const char* problem) {
    std::fprintf(stderr, "content_generator: %s\n", problem);
    std::fprintf(stderr,
                 "usage: content_generator --sources <assets folder> --output <folder> [--archive <zip>]\n"
                 "                         [--stamp <file>] --version <version>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Quorvel::Content::GeneratorSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage(("no value after " + option).c_str());
        const char* value = argv[++i];
        if (option == "--sources") {
            settings.sourceRoot = value;
        } else if (option == "--output") {
            settings.outputRoot = value;
        } else if (option == "--archive") {
            settings.archivePath = value;
        } else if (option == "--stamp") {
            settings.stampPath = value;
        } else if (option == "--version") {
            settings.version = value;
        } else {
            return Usage(("unknown option " + option).c_str());
        }
    }
    if (settings.sourceRoot.empty() || settings.outputRoot.empty()) return Usage("--sources and --output are needed");

    const auto start = std::chrono::steady_clock::now();
    // Product thumbnails that name a template are pictures of the templates generated before
    // into the same folder, rendered by the engine.
    Engine::Log::SetFilter(false, true);
    Quorvel::Thumbnails::TemplateThumbnails thumbnails(settings.outputRoot);
    Quorvel::Content::InterfacePainters::SetTemplateRenderer(
        [&thumbnails](const std::string& path, int width, int height, std::string& error) {
            return thumbnails.Render(path, width, height, error);
        });
    Quorvel::Content::InterfacePainters::SetFormRenderer(
        [&thumbnails](const std::string& path, const std::string& form, int width, int height, std::string& error) {
            return thumbnails.RenderForm(path, form, width, height, error);
        });
    // Light maps are baked from the same templates, by the same renderer.
    Quorvel::Content::MaterialPainters::SetLightMapBaker(
        [&thumbnails](const Quorvel::Content::MaterialPainters::LightMapRequest& request, std::string& error) {
            Quorvel::Thumbnails::TemplateThumbnails::LightMapSettings bake;
            bake.strength = request.strength;
            bake.groundReach = request.groundReach;
            return thumbnails.BakeLightMap(request.keyword, request.width, request.height, bake, error);
        });
    Quorvel::Content::ContentGenerator generator(settings);
    // The thumbnails wear the catalogue finishes: the catalogue and the material textures are
    // made before the interface pictures, and read from the generation itself.
    thumbnails.SetContent([&generator](const std::string& path) { return generator.Files().Find(path); });
    const Quorvel::Content::GeneratorReport report = generator.Run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!report.Succeeded()) {
        std::fprintf(stderr, "%s\n", report.Summary().c_str());
        return 1;
    }
    std::printf("%s (%.1f s)\n", report.Summary().c_str(), seconds);
    return 0;
}
