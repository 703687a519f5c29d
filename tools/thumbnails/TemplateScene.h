#pragma once
// The scene a template is loaded into at content-generation time, as the app loads it: the
// engine's statics reset, the shipped assets, the component kinds and template readers, the
// reshaping's zone files reached through the app's presets.
#include <filesystem>

namespace Engine {
class Runtime;
}

namespace Quorvel::Thumbnails::TemplateScene {

// Every picture or bake starts from no state left by the ones made before.
void StartFromNoState(const std::filesystem::path& assetsRoot);
// The reshaping reads the meshes' zone files ("meshData" beside the templates) through the app's
// file presets and downloads.
void InstallMeshData(Engine::Runtime& runtime);
// No reshaping waiting and every default finish placed.
bool Settled();

}  // namespace Quorvel::Thumbnails::TemplateScene
