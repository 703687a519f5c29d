#pragma once
// The choice of materials that the hierarchy material operations act on: every renderer below an
// object (the object included, inactive ones included) in hierarchy order, each renderer's own
// material instances in slot order, renamed from "name (Instance)" back to "name" first, then
// kept when they escape the exclusion pattern and pass the search pattern(s).
#include <functional>
#include <memory>
#include <string>

namespace Engine {
struct Color;
class Material;
class MeshRendererComponent;
class SceneObject;
}  // namespace Engine

namespace Quorvel::Tools {

// How the search pattern is read: one star pattern, or alternatives joined with "|".
enum class SearchPatterns { Single = 0, Alternatives = 1 };

using MaterialAction = std::function<void(Engine::MeshRendererComponent& renderer, Engine::Material& material)>;

// Calls `action` for each selected material; gives the number of materials it was called for.
int ForEachSelectedMaterial(Engine::SceneObject* go, const std::string& searchPattern, const std::string& exclusionPattern,
                            SearchPatterns kind, const MaterialAction& action);

// A material instance's name without its " (Instance)" ending, trimmed.
std::string DesignerName(const std::string& materialName);

// Sets the colour slot `colorID` of each selected material to `col`, logging the whole operation
// and each material, as the colour operations of the material tools and of the selections do.
void ColorSelectedMaterials(Engine::SceneObject* go, const std::string& colorID, const Engine::Color& col,
                            const std::string& searchPattern, const std::string& exclusionPattern, SearchPatterns kind);

// Log texts shared by the material operations: "RGBA(r, g, b, a)" to three decimals, and an
// object's name ("null" for none).
std::string ColorText(const Engine::Color& color);
std::string NameOrNull(const Engine::SceneObject* go);

}  // namespace Quorvel::Tools
