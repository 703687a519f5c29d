#pragma once
// A pop-up filling the screen with a shade, and the rounded box in its middle.
#include <string>

#include "platform/math/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace App {

Engine::SceneObject* DialogFrame(Engine::SceneObject* popups, const std::string& name, Engine::Vector2 size, Engine::SceneObject*& box);

}  // namespace App
