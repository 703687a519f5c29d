// Reading and writing a project's element file: 100 elements with 30 selections each and a
// placement, the size of a large site. Each figure is one whole file (text to element set, and
// element set to text); the goal is under 5 ms each way.
#include <benchmark/benchmark.h>

#include <string>

#include "project/XProject.h"

namespace {

Configurator::XProject LargeProject() {
    Configurator::XProject project;
    for (int e = 0; e < 100; ++e) {
        Configurator::ModifiedElement element;
        element.configID = "-1";
        element.productReference = "PORTAIL_BATTANT_2V";
        for (int s = 0; s < 30; ++s)
            element.modifications.Register("Couleur@Z#" + std::to_string(s), "RAL " + std::to_string(7000 + s * 3));
        Configurator::SceneData scene;
        scene.Set({0.1f * e, 0.0f, -2.25f}, {0.0f, 90.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, e % 7 != 0);
        element.scene = scene;
        project.RegisterElement(std::move(element));
    }
    project.bgData = Configurator::SceneData{};
    return project;
}

void WriteProject(benchmark::State& state) {
    const Configurator::XProject project = LargeProject();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = project.ConvertToSerializableClass().ToText();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(WriteProject)->Unit(benchmark::kMillisecond);

void ReadProject(benchmark::State& state) {
    const std::string text = LargeProject().ConvertToSerializableClass().ToText();
    for (auto _ : state) {
        const Configurator::XProject project = Configurator::XProject::LoadFromText(text);
        benchmark::DoNotOptimize(project.elementList.data());
    }
}
BENCHMARK(ReadProject)->Unit(benchmark::kMillisecond);

}  // namespace
