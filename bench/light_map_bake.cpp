// Baking a catalogue light map as the content generator does: the product loaded from the
// generated demo content, its occlusion rendered into its light-map coordinates and finished into
// the map's picture. One product of each kind of geometry at the catalogue's map sizes: bars, a
// wall with its coping, louvres. The CPU column is the time of all threads (the software
// rasteriser's included), what two cores would have to give.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "thumbnails/TemplateThumbnails.h"

namespace {

struct Case {
    const char* keyword;
    int width, height;
};
const Case kCases[] = {{"PortailAjoureBarreaux", 256, 256}, {"MuretPierre", 512, 256}, {"VoletPersienne", 256, 256}};

// The generated catalogue, read once: the baker finds the product's template in it.
const std::vector<std::uint8_t>* Catalogue(const std::string& path) {
    static const std::vector<std::uint8_t> bytes = [] {
        std::ifstream in(std::filesystem::path(QUORVEL_BENCH_ASSETS) / "catalogue.db", std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return path == "catalogue.db" && !bytes.empty() ? &bytes : nullptr;
}

void BM_BakeLightMap(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    Engine::Log::SetFilter(false, false);
    Quorvel::Thumbnails::TemplateThumbnails baker(QUORVEL_BENCH_ASSETS);
    baker.SetContent(Catalogue);
    std::string error;
    // The first bake starts the driver and builds the shaders, which a generation pays once.
    if (baker.BakeLightMap(c.keyword, c.width, c.height, {}, error).IsEmpty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(baker.BakeLightMap(c.keyword, c.width, c.height, {}, error));
    state.SetLabel(c.keyword);
    Engine::Log::SetFilter(true, true);
}
BENCHMARK(BM_BakeLightMap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
