#pragma once
// The script commands of scenes and web pages:
//   scenes                  logs every scene the app can load, by number, and whether it is loaded
//   scene-load NAME|NUMBER  loads the scene beside the open ones
//   scene-unload NAME|NUMBER  unloads it (its objects go at the end of the frame)
//   open-url URL            opens a web or mail address as a link of the screens does (http, https
//                           and mailto only; others are refused and fail the run)
#include "ScriptWords.h"

namespace App {

// The scenes the app registers: "EmptyScene" (nothing), the scene a reset of the environment loads.
void RegisterAppScenes();

void AddInterfaceWords(ScriptWords& words);

}  // namespace App
