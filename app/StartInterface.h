#pragma once
// The app's interface: every screen and dialog (screens/Screens.h) on one canvas scaled from the
// reference resolution, and a notice band above the bottom bar for what the user must be told.
#include <string>

#include "screens/Screens.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine

namespace App {

struct StartInterface {
    Screens screens;
    Engine::SceneObject* canvas = nullptr;
    Engine::Button* captureButton = nullptr;
    // Hidden until ShowNotice.
    Engine::SceneObject* notice = nullptr;
    Engine::Text* noticeText = nullptr;

    static StartInterface Build(const ScreensWiring& wiring);
    // Shows the message in the notice band (replacing any earlier one) and logs it.
    void ShowNotice(const std::string& message) const;
};

}  // namespace App
