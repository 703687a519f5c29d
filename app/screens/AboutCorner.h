#pragma once
// Accueil's top-right corner: the application's name and version, and the "Site du fabricant"
// button when the application configuration names the maker's site ("manufacturerSite").
namespace Engine {
class SceneObject;
}

namespace App {

void AddAboutCorner(Engine::SceneObject* screen);

}  // namespace App
