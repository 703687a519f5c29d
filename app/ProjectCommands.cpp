/*
 * Turns the project words of a script into calls on the project manager, the element store and the
 * project scene. AddProjectWords pairs each word with a reader for its argument and a play
 * function that wraps one of the command functions. When played, the wrapper waits until the scene
 * is idle, then RunProjectCommand fetches the managers, listens for refusals and runs the command
 * once. An empty string means success; other text is handed to the runner as the failure. A word
 * ends when the scene is idle again, so the next command finds the elements it needs in place.
 */
#include "ProjectCommands.h"

#include <algorithm>

#include "ProjectScene.h"
#include "ScriptRunner.h"
#include "platform/core/Log.h"
#include "product/ConfigurationData.h"
#include "SitePhoto.h"
#include "project/ProjectManager.h"
#include "project/ElementManager.h"

namespace App {

using Configurator::ProjectManager;
using Configurator::ElementManager;

namespace {

// Each runs one command on the open project; empty on success, otherwise why it failed.
// `lastError` is the manager's last refusal during the command.
using Run = std::string (*)(ProjectManager& manager, ElementManager& elements, const ScriptCommand& command, const std::string& lastError);

// Success is judged by the state left behind: the project must be active, its element set open
// under the same name, and no refusal reported. `lastError` refers to the string the listener
// fills, so it has its final value only after the manager's call.
std::string ProjectNew(ProjectManager& manager, ElementManager& elements, const ScriptCommand& command, const std::string& lastError) {
    Engine::Log::Info("Script: project-new " + command.text);
    manager.CreateProject(command.text);
    if (manager.activeProject != command.text || elements.elementDirectory != command.text || !lastError.empty())
        return "project-new " + command.text + ": " + (lastError.empty() ? "not created" : lastError);
    return {};
}

std::string ProjectOpen(ProjectManager& manager, ElementManager& elements, const ScriptCommand& command, const std::string& lastError) {
    Engine::Log::Info("Script: project-open " + command.text);
    manager.LoadProject(command.text);
    if (manager.activeProject != command.text || elements.elementDirectory != command.text || !lastError.empty())
        return "project-open " + command.text + ": " + (lastError.empty() ? "not opened" : lastError);
    return {};
}

std::string ProjectSave(ProjectManager&, ElementManager& elements, const ScriptCommand&, const std::string&) {
    Engine::Log::Info("Script: project-save");
    if (!elements.IsOpen()) return "project-save: no project is open";
    // The site photo (its placement when one is shown) and the sun go with the project.
    SitePhoto::SaveWithProject();
    // Every product in the scene is one element of the project.
    auto* configuration = Configuration::ConfigurationData::instance;
    // With a scene, SaveProject stores every product in it. Without one, only the configured
    // product is stored, and it takes over the id SaveElement returns so that a later save carries
    // the same id. With neither, the element list is written as it is.
    if (ProjectScene* scene = ProjectScene::instance) {
        const std::size_t shown = scene->SaveProject();
        Engine::Log::Info("Elements in the scene saved: " + std::to_string(shown));
    } else if (configuration && configuration->activeProduct) {
        const std::string id = elements.SaveElement(*configuration->activeProduct);
        configuration->activeProduct->configID = id;
    } else {
        elements.SaveToDisk();
    }
    Engine::Log::Info("Project " + elements.elementDirectory + " saved: " + std::to_string(elements.savedElements.elementList.size()) +
                      " elements to " + elements.FilePath());
    return {};
}

std::string ElementAdd(ProjectManager&, ElementManager& elements, const ScriptCommand& command, const std::string&) {
    Engine::Log::Info("Script: element-add " + command.text);
    if (!elements.IsOpen()) return "element-add: no project is open";
    if (!ProjectScene::instance) return "element-add needs the 3D scene";
    // This only queues the work. The empty result says that the request was taken, and the wrapper
    // keeps the word running until the scene has dealt with it.
    ProjectScene::instance->AddElement(command.text);
    return {};
}

std::string ShowConfiguration(ProjectManager&, ElementManager&, const ScriptCommand& command, const std::string&) {
    Engine::Log::Info("Script: configuration " + command.text);
    if (!ProjectScene::instance) return "configuration needs the 3D scene";
    ProjectScene::instance->ShowConfiguration(command.text);
    return {};
}

std::string ElementEdit(ProjectManager&, ElementManager& elements, const ScriptCommand& command, const std::string&) {
    Engine::Log::Info("Script: element-edit " + command.text);
    // LoadElement also accepts a catalogue keyword for a new product (the scene adds products that
    // way), so an id that is not in the list has to be stopped before the call.
    const auto& list = elements.savedElements.elementList;
    const bool saved = std::any_of(list.begin(), list.end(), [&command](const auto& e) { return e.configID == command.text; });
    if (!saved) return "element-edit: no saved element has the id \"" + command.text + "\"";
    elements.LoadElement(command.text);
    // An element not in the scene is rebuilt first (the command waits for it).
    if (!ProjectScene::instance || (!ProjectScene::IsBusy() && ProjectScene::instance->ConfiguredId() != command.text))
        return "element-edit: the element " + command.text + " is not in the scene";
    return {};
}

std::string ElementClone(ProjectManager&, ElementManager& elements, const ScriptCommand& command, const std::string&) {
    const std::string id = command.text.empty() ? elements.lastLoadedElement : command.text;
    Engine::Log::Info("Script: element-clone " + id);
    if (!elements.IsOpen()) return "element-clone: no project is open";
    const auto copy = elements.CloneElement(id);
    if (!copy) return "element-clone: no saved element has the id \"" + id + "\"";
    Engine::Log::Info("Element " + id + " cloned as " + *copy);
    // The copy stands in the scene too, beside its original.
    if (ProjectScene::instance) ProjectScene::instance->ShowCopy(*copy, id);
    return {};
}

std::string ElementDelete(ProjectManager&, ElementManager& elements, const ScriptCommand& command, const std::string&) {
    const std::string id = command.text.empty() ? elements.lastLoadedElement : command.text;
    Engine::Log::Info("Script: element-delete " + id);
    if (!elements.IsOpen()) return "element-delete: no project is open";
    // Whether anything was deleted is read from the size of the list: the same size before and
    // after means the id was not found.
    const auto before = elements.savedElements.elementList.size();
    // The script's command is the confirmation.
    elements.DeleteElementConfirmed(id);
    if (elements.savedElements.elementList.size() == before) return "element-delete: no saved element has the id \"" + id + "\"";
    Engine::Log::Info("Element " + id + " deleted");
    return {};
}

// Runs one command at once, with the manager's refusals caught for its failure text.
std::string RunProjectCommand(Run run, const ScriptCommand& command) {
    // Looked up for each command and not when the words are registered, as the components may not
    // exist yet at that time.
    ProjectManager* manager = ProjectManager::instance;
    ElementManager* elements = ElementManager::instance;
    if (!manager || !elements) return "the project components are missing";
    // The manager reports its refusals through onError; the last one explains a failure.
    std::string lastError;
    // The listener writes into a local string, so it must be removed before this function returns.
    // A project file error is therefore caught here and turned into failure text, and the removal
    // below is still reached.
    const int listener = manager->onError.AddListener([&lastError](const std::string& text) { lastError = text; });
    std::string failure;
    try {
        failure = run(*manager, *elements, command, lastError);
    } catch (const Configurator::ProjectFileError& error) {
        failure = error.what();
    }
    manager->onError.RemoveListener(listener);
    return failure;
}

// A project command starts once the elements being added or restored are in the scene, and ends
// once those it asks for are.
ScriptWord::Play PlayProjectCommand(Run run) {
    return [run](ScriptRunner& runner, const ScriptCommand& command, bool first) {
        if (first) {
            if (ProjectScene::IsBusy()) {
                // Nothing has been run yet, so the next call has to come with `first` set again.
                // Without this the command would be skipped and would count as done as soon as the
                // scene was idle.
                runner.BeginAgain();
                return false;
            }
            const std::string failure = RunProjectCommand(run, command);
            if (!failure.empty()) runner.Fail(command, failure);
        }
        // A command that gives the scene no work ends in this same call; one that adds or restores
        // elements returns false on each call until they are dealt with.
        return !ProjectScene::IsBusy();
    };
}

}  // namespace

void AddProjectWords(ScriptWords& words) {
    words["project-new"] = {WordForms::NeedsText("a project name"), PlayProjectCommand(ProjectNew)};
    words["project-open"] = {WordForms::NeedsText("a project name"), PlayProjectCommand(ProjectOpen)};
    words["project-save"] = {WordForms::NoArgument(), PlayProjectCommand(ProjectSave)};
    words["element-add"] = {WordForms::NeedsText("a keyword"), PlayProjectCommand(ElementAdd)};
    words["configuration"] = {WordForms::NeedsText("a configuration name"), PlayProjectCommand(ShowConfiguration)};
    words["element-edit"] = {WordForms::NeedsText("an element id"), PlayProjectCommand(ElementEdit)};
    // Without an id, the element last saved or edited.
    const ScriptWord::Read optionalId = [](const std::string& rest, ScriptCommand& command) {
        command.text = rest;
        return std::string();
    };
    words["element-clone"] = {optionalId, PlayProjectCommand(ElementClone)};
    words["element-delete"] = {optionalId, PlayProjectCommand(ElementDelete)};
}

}  // namespace App
