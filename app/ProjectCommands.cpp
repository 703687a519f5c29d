#include "ProjectCommands.h"

#include "platform/core/Log.h"
#include "product/ConfigurationData.h"
#include "project/ProjectManager.h"
#include "project/ProjectSession.h"

namespace App {

using Kind = ScriptCommand::Kind;
using Configurator::ProjectManager;
using Configurator::ProjectSession;

std::string RunProjectCommand(const ScriptCommand& command) {
    ProjectManager* manager = ProjectManager::instance;
    ProjectSession* session = ProjectSession::instance;
    if (!manager || !session) return "the project components are missing";
    // The manager reports its refusals through onError; the last one explains a failure.
    std::string lastError;
    const int listener = manager->onError.AddListener([&lastError](const std::string& text) { lastError = text; });
    std::string failure;
    try {
        switch (command.kind) {
            case Kind::ProjectNew:
                Engine::Log::Info("Script: project-new " + command.text);
                manager->CreateProject(command.text);
                if (manager->activeProject != command.text || session->ProjectName() != command.text || !lastError.empty())
                    failure = "project-new " + command.text + ": " + (lastError.empty() ? "not created" : lastError);
                break;
            case Kind::ProjectOpen:
                Engine::Log::Info("Script: project-open " + command.text);
                manager->LoadProject(command.text);
                if (manager->activeProject != command.text || session->ProjectName() != command.text || !lastError.empty())
                    failure = "project-open " + command.text + ": " + (lastError.empty() ? "not opened" : lastError);
                break;
            case Kind::ProjectSave: {
                Engine::Log::Info("Script: project-save");
                if (!session->IsOpen()) {
                    failure = "project-save: no project is open";
                    break;
                }
                // The product being configured is one element of the project.
                auto* configuration = Configuration::ConfigurationData::instance;
                if (configuration && configuration->activeProduct) {
                    const std::string id = session->elements.RegisterElement(*configuration->activeProduct);
                    configuration->activeProduct->configID = id;
                }
                session->Save();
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
