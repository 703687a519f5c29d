#pragma once
// Scene changes asked for by the AR components (the loading screen, the dataset extraction). The
// screen wiring may install the functions that change screens; without them the engine's scene of
// that name or number is loaded in place of the loaded ones (Engine::Scenes), and a scene it does
// not know is logged.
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
