// template_generator: writes the 3D content of the demo range (product templates, panel
// templates, mesh data, snap joints, opening controller) into the shipped-assets folder.
//   template_generator --sources <assets/products> --output <assets folder> [--stamp <file>]
//                      [--seeds <folder>]
// --stamp lists the files written (so that files no longer made are removed next time);
// --seeds also writes the fuzz seeds of the template reader into that folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/AtomicFile.h"
#include "templates/TemplateGenerator.h"

int main(int argc, char** argv) {
    std::filesystem::path sources;
    std::filesystem::path output;
    std::filesystem::path stamp;
    std::filesystem::path seeds;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--sources") sources = argv[i + 1];
        else if (flag == "--output") output = argv[i + 1];
        else if (flag == "--stamp") stamp = argv[i + 1];
        else if (flag == "--seeds") seeds = argv[i + 1];
        else {
            std::fprintf(stderr, "template_generator: unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    if (sources.empty() || output.empty()) {
        std::fprintf(stderr, "usage: template_generator --sources <folder> --output <folder> [--stamp <file>] [--seeds <folder>]\n");
        return 2;
    }
    std::string error;
    const auto generated = Quorvel::Templates::TemplateGenerator::Generate(sources, error);
    if (!generated) {
        std::fprintf(stderr, "template_generator: %s\n", error.c_str());
        return 1;
    }
    error = Quorvel::Templates::TemplateGenerator::WriteFolder(*generated, output, stamp);
    if (!error.empty()) {
        std::fprintf(stderr, "template_generator: %s\n", error.c_str());
        return 1;
    }
    if (!seeds.empty()) {
        std::filesystem::create_directories(seeds);
        for (const auto& [name, bytes] : Quorvel::Templates::TemplateGenerator::FuzzSeeds(*generated)) {
            if (!Engine::WriteFileAtomic((seeds / name).string(), bytes, &error)) {
                std::fprintf(stderr, "template_generator: %s\n", error.c_str());
                return 1;
            }
        }
    }
    std::printf("template_generator: %d product templates, %d panel templates, %d meshes (%d with zones), %d joints\n",
                generated->productTemplates, generated->panelTemplates, generated->meshes, generated->meshDataFiles, generated->joints);
    return 0;
}
