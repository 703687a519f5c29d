/*
 * Keeps the list of project folders and the one active project, and tells the rest of the
 * application about changes through events. Start publishes the list and may reopen the remembered
 * project. Creating, loading and clearing change activeProject and then write it to the
 * preferences, so the two stay in step. Names are checked before they are made into a path, and a
 * refused name gives an empty path that callers must test for.
 */
#include "project/ProjectManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "io/FileManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/StaticState.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/resources/ImageCodec.h"
#include "project/ProjectName.h"

namespace Configurator {

ProjectManager* ProjectManager::instance = nullptr;

namespace {

namespace fs = std::filesystem;
using Quorvel::IO::FileManager;

const bool registered = Engine::StaticState::Register([] { ProjectManager::instance = nullptr; });

// A photo larger than this is no photo of ours; refused before it is read into memory.
constexpr std::uintmax_t kMaxBackgroundBytes = std::uintmax_t{64} << 20;

// The size query also fails for a missing file. Whenever it fails, the size is over the limit or
// the file does not open, bytes is left untouched.
bool ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxBackgroundBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

// Sets instance first, because the events sent below can reach listeners that use it. The project
// list is published even when no project is reopened.
void ProjectManager::Start() {
    instance = this;
    UpdateAvailableProjects();
    std::string text = "Available Projects (" + std::to_string(availableProjects.size()) + ")";
    for (const std::string& name : availableProjects) text += "\n" + name;
    Engine::Log::Info(text);
    if (!reopenLastProject) return;
    const std::string last = Engine::Preferences::GetString(kLastProjectKey);
    if (last.empty()) return;
    // The folder may have gone since the last run. The key is then deleted, so that the same
    // warning does not come back at the next start.
    if (ProjectName::IsAcceptable(last) && FileManager::FolderExists(ProjectFolder(last))) {
        Engine::Log::Info("PM - Reopening the last project: " + last);
        LoadProject(last);
    } else {
        Engine::Log::Warning("PM - The last project " + last + " no longer exists");
        Engine::Preferences::DeleteKey(kLastProjectKey);
        Engine::Preferences::Save();
    }
}

// An empty activeProject removes the key instead of storing "", so the next start finds nothing to
// reopen.
void ProjectManager::RememberActiveProject() {
    if (activeProject.empty()) Engine::Preferences::DeleteKey(kLastProjectKey);
    else Engine::Preferences::SetString(kLastProjectKey, activeProject);
    Engine::Preferences::Save();
}

// Another manager may have become the instance since; its pointer must not be cleared by this one.
void ProjectManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string ProjectManager::ProjectFolder(const std::string& projectName) {
    if (!ProjectName::IsAcceptable(projectName)) return {};
    return FileManager::GetFolder(kProjectsFolder, projectName);
}

std::string ProjectManager::ElementFile(const std::string& projectName) {
    if (!ProjectName::IsAcceptable(projectName)) return {};
    return FileManager::GetFile(kElementFilePreset, projectName, kElementFileName);
}

void ProjectManager::ReportError(const std::string& text) { onError.Invoke(text); }

// The exact problem goes to the log only; listeners of onError get a fixed text.
bool ProjectManager::AcceptName(const std::string& projectName) {
    const std::string problem = ProjectName::Problem(projectName);
    if (problem.empty()) return true;
    Engine::Log::Warning("PM - Invalid project name \"" + projectName + "\": " + problem);
    ReportError("PM - Invalid project name");
    return false;
}

void ProjectManager::UpdateAvailableProjects() {
    availableProjects = FileManager::GetFolders(kProjectsFolder);
    onContentUpdate.Invoke(availableProjects);
}

// Refuses an existing folder, otherwise makes the project and leaves it active. onCreated runs
// before activeProject changes, so a listener still sees the previous one, and onContentUpdate
// comes last.
void ProjectManager::CreateProject(const std::string& projectName) {
    if (!AcceptName(projectName)) return;
    const std::string folder = ProjectFolder(projectName);
    if (FileManager::FolderExists(folder)) {
        Engine::Log::Warning("PM - Project already exists");
        ReportError("PM - Project already exists");
        return;
    }
    Engine::Log::Info("PM - Creating project");
    FileManager::CreateFolder(kProjectsFolder, projectName);
    // Success is judged by looking for the folder again, not by a result of CreateFolder.
    if (!FileManager::FolderExists(folder)) {
        ReportError("PM - Unable to create project " + projectName);
        return;
    }
    onCreated.Invoke(projectName);
    activeProject = projectName;
    RememberActiveProject();
    UpdateAvailableProjects();
}

// Nothing is deleted here: the dialog gets both outcomes as callbacks. The name is captured by
// copy, as the caller's string may be gone when the user answers.
void ProjectManager::DeleteProject(const std::string& projectName) {
    if (!confirmationDialog) {
        Engine::Log::Warning("PM - No confirmation dialog: project " + projectName + " is not deleted");
        return;
    }
    confirmationDialog(
        kDeleteTitle, [this, projectName] { DeleteProjectConfirmed(projectName); },
        [projectName] { Engine::Log::Info("PM - Cancel delete of " + projectName); });
}

void ProjectManager::DeleteProjectConfirmed(const std::string& projectName) {
    if (!AcceptName(projectName)) return;
    const fs::path root = FileManager::GetFolder(kProjectsFolder);
    const fs::path folder = ProjectFolder(projectName);
    std::error_code ec;
    // symlink_status describes the entry itself, not what it points to, so a link is recognised as
    // one and even a broken link can be removed.
    const fs::file_status status = fs::symlink_status(folder, ec);
    const bool isLink = fs::is_symlink(status);
    if (root.empty() || folder.empty() || (!isLink && !fs::is_directory(status))) {
        Engine::Log::Error("PM - Project does not exist");
        ReportError("PM - Unable to delete - Project not found");
        return;
    }
    // A direct child only: the name is a single folder name, checked above, so the folder's
    // parent is the projects folder itself.
    if (folder.parent_path().lexically_normal() != root.lexically_normal()) {
        Engine::Log::Error("PM - Project " + projectName + " is not a folder of the projects folder");
        ReportError("PM - Unable to delete - Project not found");
        return;
    }
    const std::string text = "PM - Project " + projectName + " deleted";
    // remove_all never follows links: a link is removed itself, links inside the folder too.
    if (isLink) fs::remove(folder, ec);
    else fs::remove_all(folder, ec);
    // remove_all may have deleted part of the content before failing, so the list is refreshed
    // here too, while the active project is kept.
    if (ec) {
        Engine::Log::Error("PM - Unable to delete project " + projectName + ": " + ec.message());
        ReportError("PM - Unable to delete - " + ec.message());
        UpdateAvailableProjects();
        return;
    }
    Engine::Log::Info(text);
    onDeleted.Invoke(text);
    ClearActiveProject();
    UpdateAvailableProjects();
}

// Makes the project active, sends onLoad with its name and then looks for the picture: the saved
// background, or the default sprite when the folder holds no photo. For an unknown project
// activeProject and the stored preference stay as they were.
void ProjectManager::LoadProject(const std::string& projectName) {
    Engine::Log::Info("PM - Trying to load project: " + projectName);
    const std::string folder = ProjectFolder(projectName);
    if (folder.empty() || !FileManager::FolderExists(folder)) {
        Engine::Log::Error("PM - Project does not exist");
        ReportError("PM - Project does not exist");
        return;
    }
    activeProject = projectName;
    Engine::Log::Info("PM - Changing active project to " + activeProject);
    RememberActiveProject();
    onLoad.Invoke(activeProject);

    const fs::path photo = fs::path(folder) / kBackgroundFileName;
    Engine::Log::Info("Does as BG exist at " + photo.string() + " ?");
    std::error_code ec;
    if (!fs::is_regular_file(photo, ec)) {
        onLoadSprite.Invoke(defaultOnloadSprite);
        return;
    }
    Engine::Log::Info(std::string("PM - Saved background found : ") + kBackgroundFileName);
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(photo, bytes)) {
        Engine::Log::Error("PM - Cannot read " + photo.string());
        return;
    }
    const Engine::DecodedImage decoded = Engine::ImageCodec::Decode(bytes);
    if (!decoded.Succeeded()) {
        Engine::Log::Error("PM - " + photo.string() + " is no picture: " + decoded.error);
        return;
    }
    Engine::Log::Info("Image loaded: " + std::to_string(decoded.image.width) + ", " + std::to_string(decoded.image.height));
    lastSprite = Engine::SpriteFromPicture(decoded.image, kBackgroundFileName, kBackgroundFileName);
    if (!lastSprite) return;
    onLoadSprite.Invoke(lastSprite);
}

// Listeners get onLoad with an empty name, which tells them that no project is open. The name is
// cleared first, so RememberActiveProject removes the stored key.
void ProjectManager::ClearActiveProject() {
    activeProject.clear();
    RememberActiveProject();
    onLoad.Invoke(activeProject);
}

bool ProjectManager::SaveAsBackground(const std::shared_ptr<Engine::Sprite>& sprite) {
    Engine::Log::Info("Saving background image to project " + activeProject);
    const std::string folder = ProjectFolder(activeProject);
    // An empty activeProject is not an acceptable name, so ProjectFolder returns "" and this test
    // also covers the case of no open project.
    if (folder.empty() || !sprite || !sprite->texture) {
        Engine::Log::Error("PM - No open project or no picture to save as background");
        ReportError("PM - Unable to save background");
        return false;
    }
    const Engine::Texture2D& texture = *sprite->texture;
    Engine::Picture picture;
    picture.width = texture.GetWidth();
    picture.height = texture.GetHeight();
    picture.pixels = texture.GetPixelDataTopDown();
    const Engine::EncodedImage jpeg = Engine::ImageCodec::EncodeJpeg(picture, Engine::ImageCodec::defaultJpegQuality);
    // Starts with the encoder's error; after a successful encoding WriteFileAtomic gets the string
    // to fill, so one log line serves both failures. The && keeps a failed encoding from touching
    // the earlier photo.
    std::string error = jpeg.error;
    if (jpeg.Succeeded() && Engine::WriteFileAtomic((fs::path(folder) / kBackgroundFileName).string(), jpeg.bytes, &error))
        return true;
    Engine::Log::Error("PM - Unable to save background: " + error);
    ReportError("PM - Unable to save background");
    return false;
}

}  // namespace Configurator
