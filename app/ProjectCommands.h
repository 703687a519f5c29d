#pragma once
// The project commands of scripted runs (project-new, project-open, project-save, element-add,
// configuration, element-edit, element-clone, element-delete) on the system scene's project
// manager and open project.
#include <string>

#include "ScriptWords.h"

namespace App {

void AddProjectWords(ScriptWords& words);

}  // namespace App
