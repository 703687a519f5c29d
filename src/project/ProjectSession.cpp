/*
 * Holds the elements of the open project together with its name and file path. StartEmpty and Open
 * set the three, Save writes the elements to the stored path, and Close empties them.
 * ProjectFileError is thrown for an unusable name and for a save with nothing open.
 */
#include "project/ProjectSession.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "project/ProjectManager.h"

namespace Configurator {

ProjectSession* ProjectSession::instance = nullptr;

namespace {

const bool registered = Engine::StaticState::Register([] { ProjectSession::instance = nullptr; });

std::string FileOf(const std::string& projectName) {
    const std::string path = ProjectManager::ElementFile(projectName);
    if (path.empty()) throw ProjectFileError("Project \"" + projectName + "\" has no element file (no such project name)");
    return path;
}

}  // namespace

void ProjectSession::Awake() { instance = this; }

void ProjectSession::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ProjectSession::StartEmpty(const std::string& projectName) {
    // FileOf may throw, so it runs before the current elements are replaced.
    std::string path = FileOf(projectName);
    elements = XProject{};
    projectName_ = projectName;
    filePath_ = std::move(path);
}

// The path and the elements are obtained before a member changes, so if either step throws, the
// session keeps the project it had. A project without an element file opens empty; that is not an
// error.
void ProjectSession::Open(const std::string& projectName) {
    std::string path = FileOf(projectName);
    std::error_code ec;
    XProject read = std::filesystem::exists(path, ec) ? XProject::Load(path) : XProject{};
    elements = std::move(read);
    projectName_ = projectName;
    filePath_ = std::move(path);
    Engine::Log::Info("Project " + projectName_ + " opened: " + std::to_string(elements.elementList.size()) + " elements");
}

void ProjectSession::Close() {
    elements = XProject{};
    projectName_.clear();
    filePath_.clear();
}

void ProjectSession::Save() const {
    if (!IsOpen()) throw ProjectFileError("No project is open: nothing was saved");
    elements.Save(filePath_);
    Engine::Log::Info("Project " + projectName_ + " saved: " + std::to_string(elements.elementList.size()) +
                      " elements to " + filePath_);
}

}  // namespace Configurator
