#pragma once
// The element set of the open project and the element file it belongs to. Opening reads the
// project's file; saving writes the set back to that same file (never to another project's).
// A file that does not read raises to the caller with the file named, and the set in memory stays
// as it was. One `instance`, registered when it wakes.
#include <string>

#include "platform/core/Component.h"
#include "project/XProject.h"

namespace Configurator {

class ProjectSession : public Engine::ComponentOf<ProjectSession> {
public:
    static ProjectSession* instance;

    XProject elements;

    // An empty set for a new project; its file is written by the first Save.
    void StartEmpty(const std::string& projectName);
    // Reads the project's element file; a project without one yet opens empty. Throws
    // ProjectFileError when the file does not read (nothing changes then).
    void Open(const std::string& projectName);
    // Writes the set to the file it was opened from. Throws ProjectFileError when nothing is open
    // or the write fails (the previous file then stays).
    void Save() const;
    // No project open any more; the set is emptied.
    void Close();

    bool IsOpen() const { return !filePath_.empty(); }
    const std::string& ProjectName() const { return projectName_; }
    const std::string& FilePath() const { return filePath_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string projectName_;
    std::string filePath_;
};

}  // namespace Configurator
