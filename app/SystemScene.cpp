#include "SystemScene.h"

#include <exception>

#include "catalogue/Database.h"
#include "catalogue/DatabaseError.h"
#include "catalogue/GlobalDatabase.h"
#include "catalogue/Query.h"
#include "geometry/ShapeTools.h"
#include "io/Download.h"
#include "io/FileManager.h"
#include "io/Paths.h"
#include "io/StreamingAssetsExtractor.h"
#include "materials/TextureManager.h"
#include "menu/ActiveElements.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/database/SqliteConnection.h"
#include "platform/math/Quaternion.h"
#include "platform/resources/Fetcher.h"
#include "product/ChangeConfiguration.h"
#include "product/ConfigurationData.h"
#include "product/ConfigurationHelper.h"
#include "product/ContentManager.h"
#include "product/DefaultFinish.h"
#include "project/ProjectManager.h"
#include "project/ElementManager.h"

namespace App {

using namespace Quorvel::IO;

namespace {

bool SlotOpen(const std::vector<std::shared_ptr<Engine::SqliteConnection>>& slots) {
    return !slots.empty() && slots[0] && slots[0]->IsOpen();
}

// The folder and file presets the system components ask for.
void SetPresets(Paths& paths, FileManager& files) {
    paths.defaultAccessType = AccessType::SystemIO;
    paths.defaultPresetPath = PresetPath::PersistantAssets;
    paths.folderPresets = {
        // Mesh-data files of the reshapeable parts, shipped with the templates.
        {"meshData", AccessType::SystemIO, PresetPath::StreamingAssets, "meshData"},
        // Product descriptions and prebuilt configurations.
        {"configs", AccessType::SystemIO, PresetPath::StreamingAssets, "configs"},
        // The user's projects and captures.
        {"projects", AccessType::SystemIO, PresetPath::PersistantAssets, "Projects"},
        {"captures", AccessType::SystemIO, PresetPath::PersistantAssets, "Captures"},
        // The project folders again, where each project keeps its screenshots ("scr").
        {"projectElements", AccessType::SystemIO, PresetPath::PersistantAssets, "Projects"},
    };
    files.filePresets = {
        {"meshData", "meshData", "dat"},
        {"config", "configs", "xml"},
        {"savedElement", "projects", "xml"},
        {"screenshot", "captures", "png"},
    };
}

}  // namespace

SystemScene SystemScene::Build() {
    SystemScene scene;
    scene.system = Engine::CreateObject("System");
    // Settings are given before the components wake (as a scene file would), so the objects are
    // filled while inactive.
    scene.system->SetActive(false);
    auto* paths = scene.system->AddComponent<Paths>();
    auto* files = scene.system->AddComponent<FileManager>();
    SetPresets(*paths, *files);
    scene.system->AddComponent<StreamingAssetsExtractor>();
    scene.system->AddComponent<Download>();
    scene.system->AddComponent<Quorvel::Database::Database>()->dbNames = {kCatalogueFile};
    scene.system->AddComponent<::Database>()->dbNames = {kCatalogueFile};
    scene.textures = scene.system->AddComponent<TextureManager>();
    scene.configuration = scene.system->AddComponent<Configuration::ConfigurationData>();
    // The project folders and the element set of the open project.
    auto* projects = scene.system->AddComponent<Configurator::ProjectManager>();
    projects->reopenLastProject = true;
    auto* elements = scene.system->AddComponent<Configurator::ElementManager>();
    // Selections change each renderer's own materials, so products loaded from one template keep
    // their own colours.
    scene.selections = scene.system->AddComponent<Configuration::ChangeConfiguration>();
    scene.selections->materialType = Configuration::ResourceType::Instantiated;
    scene.activeElements = scene.system->AddComponent<ActiveElements>();

    // The content manager shows products in 3D: their renderers and colliders are enabled. The
    // pivot turns a quarter so that content placed with the manager's -90 degree first turn faces
    // the camera as its template does.
    Engine::SceneObject* contentObject = Engine::CreateObject("ContentManager");
    contentObject->SetActive(false);
    Engine::SceneObject* pivot = Engine::CreateObject("Pivot", contentObject);
    pivot->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    scene.content = contentObject->AddComponent<Configuration::ContentManager>();
    Configuration::ContentManager::contentIsVisible = true;

    // Wiring.
    TextureManager* textures = scene.textures;
    textures->onDbRequest.AddPersistentListener([textures](const std::string& sql) {
        try {
            Quorvel::Database::Query query(sql);
            textures->SetTextureParameters(query.GetResults());
            Engine::Log::Info("Texture rows: " + std::to_string(textures->texParameters.size()));
        } catch (const std::exception& error) {
            Engine::Log::Error("The texture rows cannot be read: " + std::string(error.what()));
        }
    });
    // What is selected is what is current for the menu.
    ActiveElements* active = scene.activeElements;
    scene.selections->onSelectionChanged.AddPersistentListener(
        [active](const Quorvel::DynamicParameters::StringListParameters& recorded) { active->SetContent(recorded); });

    // A created or opened project opens its element set (a new project gets an empty element file
    // at once); a file that does not read is reported and the set open before stays.
    auto openElements = [projects, elements](const std::string& name) {
        try {
            elements->SetElementDirectory(name);
            if (!name.empty())
                Engine::Log::Info("Project " + name + " opened: " + std::to_string(elements->savedElements.elementList.size()) + " elements");
        } catch (const Configurator::ProjectFileError& error) {
            Engine::Log::Error(error.what());
            projects->onError.Invoke(error.what());
        }
    };
    projects->onCreated.AddPersistentListener(openElements);
    projects->onLoad.AddPersistentListener(openElements);

    scene.system->SetActive(true);
    contentObject->SetActive(true);
    return scene;
}

bool SystemScene::CatalogueOpen() { return SlotOpen(Quorvel::Database::Database::db) && SlotOpen(::Database::db); }

bool SystemScene::CatalogueSettled() { return CatalogueOpen() || Engine::Fetcher::Shared().PendingCount() == 0; }

bool SystemScene::Idle() {
    const bool texturesSettled = TextureManager::initialized || !CatalogueOpen();
    return CatalogueSettled() && texturesSettled && Engine::Fetcher::Shared().PendingCount() == 0 && !Download::activeRequest &&
           Download::requestQueue.empty() && Quorvel::Tools::MeshModifiers::ShapeTools::IsIdle() &&
           Configuration::DefaultFinish::Pending() == 0 && Configuration::ConfigurationHelper::WaitingCount() == 0;
}

}  // namespace App
