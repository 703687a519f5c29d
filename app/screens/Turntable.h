#pragma once
// The configurator's "Rotation" button: while it is on, the product shown turns on itself
// (Rotate, 100 degrees a second), a product shown later included; off, or when the screen is
// left, the product stands as it stood before.
#include "platform/math/Vector2.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace App {

Engine::Button* AddTurntableButton(Engine::SceneObject* parent, Engine::Vector2 position, Engine::Vector2 size);

}  // namespace App
