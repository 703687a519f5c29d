// dataset: makes an image-target dataset from pictures.
//   dataset build OUT_BASE IMAGE WIDTH_M [IMAGE WIDTH_M ...]
// writes OUT_BASE.xml and OUT_BASE.dat; targets are named after the picture files (without
// extension); each picture gets a suitability rating, and poor ones a warning.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/tracking/DatasetBuilder.h"

using namespace Engine::Tracking;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: dataset build OUT_BASE IMAGE WIDTH_M [IMAGE WIDTH_M ...]\n"
                         "  WIDTH_M: printed width of the picture in metres\n");
    return 2;
}

bool ParseWidth(const char* text, double& width) {
    char* end = nullptr;
    width = std::strtod(text, &end);
    return end && *end == '\0' && width > 0 && width < 100;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[1]) != "build" || (argc - 3) % 2 != 0) return Usage();
    const std::string outBase = argv[2];
    TargetDataset dataset;
    for (int i = 3; i + 1 < argc; i += 2) {
        double width = 0;
        if (!ParseWidth(argv[i + 1], width)) {
            std::fprintf(stderr, "dataset: '%s' is not a printed width in metres\n", argv[i + 1]);
            return 2;
        }
        Suitability rating;
        std::string error;
        if (!AddTargetFromFile(dataset, argv[i], width, &rating, &error)) {
            std::fprintf(stderr, "dataset: %s\n", error.c_str());
            return 1;
        }
        std::printf("%s: %d features, spread %.0f%%, repetitive %.0f%%, rating %d/5\n", rating.name.c_str(),
                    rating.featureCount, rating.spread * 100, rating.repetitiveness * 100, rating.stars);
        for (const auto& w : rating.warnings) std::printf("  warning: %s\n", w.c_str());
    }
    std::string error;
    if (!dataset.Save(outBase, &error)) {
        std::fprintf(stderr, "dataset: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s.xml and %s.dat (%d targets)\n", outBase.c_str(), outBase.c_str(), dataset.Count());
    return 0;
}
