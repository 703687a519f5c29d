#pragma once
// The project commands of scripted runs, on the system scene's project manager and open project:
//   project-new NAME           create the project NAME and open its (empty) element set
//   project-open NAME          open the project NAME and read its element file
//   element-add KEYWORD        add the catalogue product KEYWORD to the scene, beside the others;
//                              the product configured so far stays as an element of the project
//   configuration NAME         build the prebuilt configuration NAME (configs/NAME.xml in the
//                              shipped assets) and show it beside the products
//   element-edit ID            make the element ID of the open project, standing in the scene,
//                              the product configured (selections and tools apply to it)
//   element-clone [ID]         clone a saved element of the open project (the one last saved or
//                              edited when no id is given), one unit further along x
//   element-delete [ID]        delete a saved element of the open project (the same one by default)
//   project-save               add the product being configured to the open project and save
//                              the project's element file
#include <string>

#include "ScriptWords.h"

namespace App {

void AddProjectWords(ScriptWords& words);

}  // namespace App
