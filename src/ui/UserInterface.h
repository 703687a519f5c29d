#pragma once
// The screen manager. Every interface rectangle below the object named "UI" belongs to a group by
// its parent's name: "UImain" holds the main screens (one shown at a time), parents beginning
// "UIpopup" hold pop-ups, "UIoverlay" overlays and "UI3D" panels anchored in the 3D view. A
// panel's name is its object's name. One `instance`, registered when it wakes.
//
// "Back" follows the level hierarchy: each screen registers its level when it is shown
// (UIelement), and BackOneLevel returns to the nearest screen of a lower level.
#include <string>
#include <vector>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Configurator {

class UserInterface : public Engine::ComponentOf<UserInterface> {
public:
    static constexpr const char* kRootName = "UI";
    static constexpr const char* kMainGroup = "UImain";
    static constexpr const char* kPopupPrefix = "UIpopup";
    static constexpr const char* kOverlayPrefix = "UIoverlay";
    static constexpr const char* k3DPrefix = "UI3D";
    static constexpr const char* kLoadingScreen = "LoadingScreen";
    static constexpr const char* kEmptyScene = "EmptyScene";

    static UserInterface* instance;
    static std::string activeUI;
    static std::string previousUI;
    static std::string uiAfterLoad;

    // Copies of activeUI and previousUI on the component, for inspecting a running scene.
    std::string debugActiveUI, debugPreviousUI;
    std::string defaultMainScreen;
    Engine::Ref<Engine::SceneObject> ui;
    std::vector<Engine::Ref<Engine::SceneObject>> uiMain, uiPopup, uiOverlay, ui3D;
    std::vector<std::string> levelHierarchy;
    // The scene a loading screen is to load next (LoadEnvironment); the app's scene loader reads it.
    std::string sceneToLoad;

    // Raised after every change of the main screen, with the new screen's name.
    Quorvel::StandardEvents::StringEvent onScreenChanged;
    // Raised when a scene is to be loaded (LoadEnvironment, ResetEnvironment), with its name.
    // LoadEnvironment shows the main screen "LoadingScreen", which loads the scene; without such a
    // screen the scene is loaded at once. ResetEnvironment loads "EmptyScene" in place of the
    // loaded scenes (Engine::Scenes).
    Quorvel::StandardEvents::StringEvent onLoadScene;

    // Finds "UI" and sorts its panels into the four groups again (panels made after start).
    void CollectPanels();

    void ChangeScreen(const std::string& newScreenName);
    void GoToPreviousScreen();
    void ClearGuiScreen();
    void ResetGUI();
    Engine::SceneObject* GetGuiScreenByName(const std::string& pGuiName) const;
    void RegisterHierarchy(int level, const std::string& id);
    // False when the hierarchy holds no lower level to go back to.
    bool BackOneLevel();
    void ShowPopup(const std::string& pGuiName);
    void HidePopup(const std::string& pGuiName);
    void EnableOverlay(const std::string& pGuiName);
    void DisableOverlay(const std::string& pGuiName);
    void Enable3D(const std::string& p3dUIName);
    void Disable3D(const std::string& p3dUIName);
    void SetAfterLoadUI(const std::string& pNextUI);
    void LoadEnvironment(const std::string& pScene);
    void ResetEnvironment();

    // The names of the pop-ups shown now, in their order under "UI".
    std::vector<std::string> ShownPopups() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void ShowGroup(const std::vector<Engine::Ref<Engine::SceneObject>>& group, const std::string& name, bool show);
};

}  // namespace Configurator
