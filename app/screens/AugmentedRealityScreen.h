#pragma once
// The pieces of the "Réalité augmentée" screen that the AR view fills and answers: the list of
// targets in view, the dataset chooser, the message shown when no camera opens, and the buttons.
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine

namespace App {

struct AugmentedRealityParts {
    Engine::SceneObject* screen = nullptr;
    Engine::Text* targets = nullptr;     // one target name a line
    Engine::SceneObject* noTarget = nullptr;  // "Aucune cible en vue"
    Engine::SceneObject* datasets = nullptr;  // the chooser's buttons go in here, one under the other
    Engine::SceneObject* message = nullptr;   // the message panel, hidden at first
    Engine::Text* messageText = nullptr;
    Engine::Button* freeze = nullptr;
    Engine::Button* capture = nullptr;
    Engine::Button* back = nullptr;

    static constexpr const char* kFreeze = "Figer l'image";
    static constexpr const char* kResume = "Reprendre";
    static constexpr const char* kNoCamera =
        "Aucune caméra n'a pu être ouverte. Branchez une caméra puis ouvrez de nouveau la réalité augmentée.";
    // The size of one chooser button and the step between two.
    static constexpr float kDatasetButtonWidth = 380.0f;
    static constexpr float kDatasetButtonHeight = 80.0f;
    static constexpr float kDatasetButtonStep = 96.0f;
};

// The parts of a screen made by BuildAugmentedRealityScreen; null members when it was not.
AugmentedRealityParts FindAugmentedRealityParts(Engine::SceneObject* screen);

}  // namespace App
