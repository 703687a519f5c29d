#pragma once
// Every screen of the app under one interface root "UI": the main screens (Accueil, Projet,
// Catalogue, Configurateur, Réalité augmentée) under "UImain", the dialogs under "UIpopup", the
// progress indicator under "UIoverlay", and the screen manager that switches them. Each screen is
// built by its own file in this folder (search a caption to find its screen).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Configurator {
class UserInterface;
}

namespace App {

struct ScreensWiring {
    // The "Capture" button: a capture of the screen at the end of the frame.
    std::function<void()> requestCapture;
    // Shows a catalogue product (by keyword) in the 3D view.
    std::function<void(const std::string& keyword)> showProduct;
    // Builds a copy just made of an element in the scene, beside its original.
    std::function<void(const std::string& copyID, const std::string& originalID)> showCopy;
    // Whether an element's product is shown (none when the scene does not hold it), and showing
    // or hiding it.
    std::function<std::optional<bool>(const std::string& configID)> elementVisible;
    std::function<void(const std::string& configID, bool visible)> setElementVisible;
    // The keyword of the product shown now ("" when none).
    std::function<std::string()> shownProduct;
    // Writes every product of the open project (in the scene) and the element file; how many it
    // wrote. Throws the project's file error.
    std::function<std::size_t()> saveProject;
    // Long work is under way (catalogue copy, a product loading).
    std::function<bool()> busy;
    // Turns the view to a preset: 0 three-quarters, 1 the front, 2 the side.
    std::function<void(int)> setView;
    // Ends the app.
    std::function<void()> quit;
};

// Main screen names; a caption search finds the file that builds each.
namespace ScreenNames {
inline constexpr const char* kHome = "Accueil";
inline constexpr const char* kWorkspace = "Projet";
inline constexpr const char* kCatalogue = "Catalogue";
inline constexpr const char* kConfigurator = "Configurateur";
inline constexpr const char* kAugmentedReality = "Réalité augmentée";
inline constexpr const char* kNewProject = "NouveauProjet";
inline constexpr const char* kProjectActions = "ActionsProjet";
inline constexpr const char* kProgress = "Progression";
}  // namespace ScreenNames

struct Screens {
    Engine::SceneObject* root = nullptr;  // "UI", the canvas
    Engine::SceneObject* main = nullptr;
    Engine::SceneObject* popups = nullptr;
    Engine::SceneObject* overlays = nullptr;
    Engine::SceneObject* home = nullptr;
    Engine::SceneObject* workspace = nullptr;
    Engine::SceneObject* catalogue = nullptr;
    Engine::SceneObject* configurator = nullptr;
    Engine::SceneObject* augmentedReality = nullptr;
    // The configurator's panel that holds the configuration menu.
    Engine::SceneObject* menuSlot = nullptr;
    Engine::Button* captureButton = nullptr;
    Configurator::UserInterface* manager = nullptr;

    // Builds all of it in the current runtime; the screen manager shows Accueil.
    static Screens Build(const ScreensWiring& wiring);
};

// The builders of the single screens and dialogs, one file each.
Engine::SceneObject* BuildHomeScreen(Engine::SceneObject* main, const ScreensWiring& wiring);
Engine::SceneObject* BuildWorkspaceScreen(Engine::SceneObject* main, const ScreensWiring& wiring, Engine::Button*& captureButton);
Engine::SceneObject* BuildCatalogueScreen(Engine::SceneObject* main, const ScreensWiring& wiring);
Engine::SceneObject* BuildConfiguratorScreen(Engine::SceneObject* main, const ScreensWiring& wiring, Engine::SceneObject*& menuSlot);
Engine::SceneObject* BuildAugmentedRealityScreen(Engine::SceneObject* main);
void BuildDialogs(Engine::SceneObject* popups);
void BuildProjectPopups(Engine::SceneObject* popups);
void BuildProgressOverlay(Engine::SceneObject* overlays, const ScreensWiring& wiring);

// Where "back" (Escape, the script's back) leads from the current screen or dialog; on Accueil it
// asks whether to quit.
void GoBack(const ScreensWiring& wiring);
// The window's close button: asks whether to quit; a second close while asking quits.
void AskToQuit(const ScreensWiring& wiring);

}  // namespace App
