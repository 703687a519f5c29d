#pragma once
// Scene changes asked for by the AR components (the loading screen, the dataset extraction). The
// screen wiring installs the functions that change screens; without them the request is logged.
#include <functional>
#include <string>

namespace Quorvel::AR::SceneLoading {

using ByName = std::function<void(const std::string& sceneName)>;
using ByNumber = std::function<void(int sceneNumber)>;

void SetLoaders(ByName byName, ByNumber byNumber);
// Starts loading the scene (in the background where the wiring can).
void Load(const std::string& sceneName);
void Load(int sceneNumber);

}  // namespace Quorvel::AR::SceneLoading
