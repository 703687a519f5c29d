#include "ProjectCommands.h"

#include <algorithm>

#include "ProjectScene.h"
#include "platform/core/Log.h"
#include "product/ConfigurationData.h"
#include "SitePhoto.h"
#include "project/ProjectManager.h"
#include "project/ElementManager.h"

namespace App {

using Kind = ScriptCommand::Kind;
using Configurator::ProjectManager;
using Configurator::ElementManager;

std::string RunProjectCommand(const ScriptCommand& command) {
    ProjectManager* manager = ProjectManager::instance;
    ElementManager* elements = ElementManager::instance;
    if (!manager || !elements) return "the project components are missing";
    // The manager reports its refusals through onError; the last one explains a failure.
    std::string lastError;
    const int listener = manager->onError.AddListener([&lastError](const std::string& text) { lastError = text; });
    std::string failure;
    try {
        switch (command.kind) {
            case Kind::ProjectNew:
                Engine::Log::Info("Script: project-new " + command.text);
                manager->CreateProject(command.text);
                if (manager->activeProject != command.text || elements->elementDirectory != command.text || !lastError.empty())
                    failure = "project-new " + command.text + ": " + (lastError.empty() ? "not created" : lastError);
                break;
            case Kind::ProjectOpen:
                Engine::Log::Info("Script: project-open " + command.text);
                manager->LoadProject(command.text);
                if (manager->activeProject != command.text || elements->elementDirectory != command.text || !lastError.empty())
                    failure = "project-open " + command.text + ": " + (lastError.empty() ? "not opened" : lastError);
                break;
            case Kind::ProjectSave: {
                Engine::Log::Info("Script: project-save");
                if (!elements->IsOpen()) {
                    failure = "project-save: no project is open";
                    break;
                }
                // The site photo (its placement when one is shown) and the sun go with the project.
                SitePhoto::SaveWithProject();
                // Every product in the scene is one element of the project.
                auto* configuration = Configuration::ConfigurationData::instance;
                if (ProjectScene* scene = ProjectScene::instance) {
                    const std::size_t shown = scene->SaveProject();
                    Engine::Log::Info("Elements in the scene saved: " + std::to_string(shown));
                } else if (configuration && configuration->activeProduct) {
                    const std::string id = elements->SaveElement(*configuration->activeProduct);
                    configuration->activeProduct->configID = id;
                } else {
                    elements->SaveToDisk();
                }
                Engine::Log::Info("Project " + elements->elementDirectory + " saved: " +
                                  std::to_string(elements->savedElements.elementList.size()) + " elements to " + elements->FilePath());
                break;
            }
            case Kind::ElementAdd:
                Engine::Log::Info("Script: element-add " + command.text);
                if (!elements->IsOpen()) failure = "element-add: no project is open";
                else if (!ProjectScene::instance) failure = "element-add needs the 3D scene";
                else ProjectScene::instance->AddElement(command.text);
                break;
            case Kind::Configuration:
                Engine::Log::Info("Script: configuration " + command.text);
                if (!ProjectScene::instance) failure = "configuration needs the 3D scene";
                else ProjectScene::instance->ShowConfiguration(command.text);
                break;
            case Kind::ElementEdit: {
                Engine::Log::Info("Script: element-edit " + command.text);
                const auto& list = elements->savedElements.elementList;
                const bool saved = std::any_of(list.begin(), list.end(), [&command](const auto& e) { return e.configID == command.text; });
                if (!saved) {
                    failure = "element-edit: no saved element has the id \"" + command.text + "\"";
                    break;
                }
                elements->LoadElement(command.text);
                // An element not in the scene is rebuilt first (the command waits for it).
                if (!ProjectScene::instance || (!ProjectScene::IsBusy() && ProjectScene::instance->ConfiguredId() != command.text))
                    failure = "element-edit: the element " + command.text + " is not in the scene";
                break;
            }
            case Kind::ElementClone:
            case Kind::ElementDelete: {
                const bool clone = command.kind == Kind::ElementClone;
                const std::string name = clone ? "element-clone" : "element-delete";
                const std::string id = command.text.empty() ? elements->lastLoadedElement : command.text;
                Engine::Log::Info("Script: " + name + " " + id);
                if (!elements->IsOpen()) {
                    failure = name + ": no project is open";
                    break;
                }
                const auto& list = elements->savedElements.elementList;
                const auto before = list.size();
                if (clone) {
                    const auto copy = elements->CloneElement(id);
                    if (!copy) failure = name + ": no saved element has the id \"" + id + "\"";
                    else {
                        Engine::Log::Info("Element " + id + " cloned as " + *copy);
                        // The copy stands in the scene too, beside its original.
                        if (ProjectScene::instance) ProjectScene::instance->ShowCopy(*copy, id);
                    }
                } else {
                    // The script's command is the confirmation.
                    elements->DeleteElementConfirmed(id);
                    if (list.size() == before) failure = name + ": no saved element has the id \"" + id + "\"";
                    else Engine::Log::Info("Element " + id + " deleted");
                }
                break;
            }
            default: failure = "not a project command"; break;
        }
    } catch (const Configurator::ProjectFileError& error) {
        failure = error.what();
    }
    manager->onError.RemoveListener(listener);
    return failure;
}

}  // namespace App
