/*
 * Prepares the engine for loading one template and tells when that template has stopped changing.
 * StartFromNoState comes first, since it clears the engine's statics; InstallMeshData then adds
 * the file services to the new runtime, before the template is loaded. Settled is polled between
 * frames afterwards.
 */
#include "thumbnails/TemplateScene.h"

#include "geometry/ShapeTools.h"
#include "io/Download.h"
#include "io/FileManager.h"
#include "io/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticState.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/StorageRoots.h"
#include "product/ComponentKinds.h"
#include "product/DefaultFinish.h"
#include "product/TemplateLoader.h"

namespace Quorvel::Thumbnails::TemplateScene {

using namespace Engine;

void StartFromNoState(const std::filesystem::path& assetsRoot) {
    StaticState::ResetAll();
    StorageRoots::SetShippedAssetsRoot(assetsRoot.string());
    Configuration::RegisterComponentKinds();
    Configuration::TemplateLoader::RegisterResourceExtensions();
}

void InstallMeshData(Runtime& runtime) {
    using namespace Quorvel::IO;
    FetchDelivery::Install(runtime);
    SceneObject* system = CreateObject("System");
    // Inactive while it is put together, so that the presets are already set when the components
    // wake.
    system->SetActive(false);
    auto* paths = system->AddComponent<Paths>();
    paths->folderPresets = {{"meshData", AccessType::SystemIO, PresetPath::StreamingAssets, "meshData"}};
    system->AddComponent<FileManager>()->filePresets = {{"meshData", "meshData", "dat"}};
    system->AddComponent<Download>();
    system->SetActive(true);
}

bool Settled() {
    using Quorvel::Tools::MeshModifiers::ShapeTools;
    // Both are needed: finishes can still be pending once the reshaping queue is empty.
    return ShapeTools::IsIdle() && Configuration::DefaultFinish::Pending() == 0;
}

}  // namespace Quorvel::Thumbnails::TemplateScene
