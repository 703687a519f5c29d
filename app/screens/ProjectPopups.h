#pragma once
// The project pop-ups of Accueil: the name asked for a new project, and a project card's actions.
#include <string>

namespace App {

void ShowNewProject();
void ShowProjectActions(const std::string& project);

}  // namespace App
