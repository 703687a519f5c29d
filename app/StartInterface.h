#pragma once
// The start screen's interface: the title at the top left and the bottom bar with its large
// buttons ("Catalogue", "Projet", "Capture"), on a canvas scaled from the reference resolution,
// with the event system that routes taps and clicks to them, and a notice band above the bar for
// what the user must be told.
#include <functional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine

namespace App {

struct StartInterface {
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* bottomBar = nullptr;
    Engine::Button* catalogueButton = nullptr;
    Engine::Button* projectButton = nullptr;
    Engine::Button* captureButton = nullptr;
    // Hidden until ShowNotice.
    Engine::SceneObject* notice = nullptr;
    Engine::Text* noticeText = nullptr;

    static StartInterface Build();
    // Shows the message in the notice band (replacing any earlier one) and logs it.
    void ShowNotice(const std::string& message) const;
};

}  // namespace App
