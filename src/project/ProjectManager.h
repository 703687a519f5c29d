#pragma once
// Lists, creates, opens and deletes the project folders (one folder per project inside folder
// preset "projects"), and stores the background photo of the open project. One `instance`,
// registered when it starts. Every outcome is reported through the events; nothing here throws.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

namespace Engine {
class Sprite;
}

namespace Configurator {

class ProjectManager : public Engine::ComponentOf<ProjectManager> {
public:
    static constexpr const char* kProjectsFolder = "projects";
    static constexpr const char* kElementFilePreset = "savedElement";
    static constexpr const char* kElementFileName = "project";
    static constexpr const char* kBackgroundFileName = "backgroundPhoto.jpg";
    static constexpr const char* kDeleteTitle = "SUPPRIMER";

    // The stored preference that remembers the open project between runs.
    static constexpr const char* kLastProjectKey = "PM - last project";

    static ProjectManager* instance;

    // At start, open the project that was open when the application last ran (when it still
    // exists).
    bool reopenLastProject = false;

    std::vector<std::string> availableProjects;
    std::string activeProject;
    // Shown when a project has no background photo.
    std::shared_ptr<Engine::Sprite> defaultOnloadSprite;
    std::shared_ptr<Engine::Sprite> lastSprite;

    Quorvel::StandardEvents::StringListEvent onContentUpdate;
    Quorvel::StandardEvents::StringEvent onCreated;
    Quorvel::StandardEvents::StringEvent onDeleted;
    Quorvel::StandardEvents::StringEvent onError;
    Quorvel::StandardEvents::StringEvent onLoad;
    Quorvel::StandardEvents::SpriteEvent onLoadSprite;

    // The confirmation dialog the screens provide: its title, then what confirming and what
    // cancelling do. Without one, a deletion is not confirmed and does not happen.
    using Confirmation = std::function<void(const std::string& title, std::function<void()> confirm,
                                            std::function<void()> cancel)>;
    Confirmation confirmationDialog;

    void UpdateAvailableProjects();
    void CreateProject(const std::string& projectName);
    // Asks for confirmation, then DeleteProjectConfirmed.
    void DeleteProject(const std::string& projectName);
    // Removes the project's folder, which is a direct child of the projects folder: a link of that
    // name is removed itself, never followed.
    void DeleteProjectConfirmed(const std::string& projectName);
    void LoadProject(const std::string& projectName);
    void ClearActiveProject();
    // Writes the picture's image as JPEG (quality 75) into the open project's folder, replacing
    // the previous photo only once the new one is complete. False (logged, onError) on failure.
    bool SaveAsBackground(const std::shared_ptr<Engine::Sprite>& sprite);

    // The folder of a project, and its element file; "" for a name that is not acceptable.
    static std::string ProjectFolder(const std::string& projectName);
    static std::string ElementFile(const std::string& projectName);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool AcceptName(const std::string& projectName);
    void ReportError(const std::string& text);
    void RememberActiveProject();
};

}  // namespace Configurator
