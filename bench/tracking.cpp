// The image-target tracker on the shared orbit sequence (640 x 480, the target a third to a half
// of the frame wide). TrackedFrame: one frame followed from the last pose, the usual per-frame
// cost once the print is found; the counters give the median and 95th percentile over the
// frames measured. Detection: recognising the print in a frame with nothing known, the cost of
// the first frame and of every frame while the print is out of view. Run it on one core
// (taskset -c N) for the single-core figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tracking/DatasetBuilder.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/tracking/VideoSource.h"

namespace {

using namespace Engine::Tracking;

struct Sample {
    TargetDataset dataset;
    std::vector<VideoFrame> frames;
    bool ok = false;
};

const Sample& Load() {
    static Sample s = [] {
        Sample out;
        const std::string dir = std::string(QUORVEL_SHARED_TESTDATA) + "/ar/";
        if (!AddTargetFromFile(out.dataset, dir + "rich.png", 0.297, nullptr)) return out;
        VideoSource video;
        if (!video.Open(dir + "rich_a_orbit.avi")) return out;
        VideoFrame f;
        while (out.frames.size() < 270 && video.Read(f, false)) out.frames.push_back(f);
        out.ok = !out.frames.empty();
        return out;
    }();
    return s;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t rank = std::max<std::size_t>(1, std::size_t(std::ceil(p / 100.0 * double(v.size()))));
    return v[std::min(rank, v.size()) - 1];
}

void TrackedFrame(benchmark::State& state) {
    const Sample& s = Load();
    if (!s.ok) {
        state.SkipWithError("shared tracking sample not found");
        return;
    }
    ImageTracker tracker({600, 600, 320, 240});
    tracker.Activate(s.dataset);
    std::size_t next = 0;
    std::vector<double> times;
    auto restart = [&] {
        tracker.Reset();
        tracker.ProcessFrame(s.frames[0].View());
        next = 1;
    };
    restart();
    for (auto _ : state) {
        if (next >= s.frames.size()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const auto& poses = tracker.ProcessFrame(s.frames[next++].View());
        benchmark::DoNotOptimize(poses.data());
        const FrameTimes& t = tracker.LastTimes();
        if (!t.detectionRan) times.push_back(t.totalMs);
    }
    state.counters["median_ms"] = Percentile(times, 50);
    state.counters["p95_ms"] = Percentile(times, 95);
    state.counters["tracked_share"] = state.iterations() ? double(times.size()) / double(state.iterations()) : 0;
}
BENCHMARK(TrackedFrame)->Unit(benchmark::kMillisecond);

void Detection(benchmark::State& state) {
    const Sample& s = Load();
    if (!s.ok) {
        state.SkipWithError("shared tracking sample not found");
        return;
    }
    ImageTracker tracker({600, 600, 320, 240});
    tracker.Activate(s.dataset);
    std::size_t next = 0, found = 0, runs = 0;
    for (auto _ : state) {
        tracker.Reset();
        const auto& poses = tracker.ProcessFrame(s.frames[next].View());
        found += poses.size();
        ++runs;
        next = (next + 7) % s.frames.size();
    }
    state.counters["found_share"] = runs ? double(found) / double(runs) : 0;
}
BENCHMARK(Detection)->Unit(benchmark::kMillisecond);

}  // namespace
