#pragma once
// Component kinds by name, for operations that the screen wiring gives a kind as text. Each name
// has a finder that returns the first component of that kind on an object. The application's own
// kinds are looked up before the other known kinds (the engine's), so an application kind may
// share a name with an engine kind.
//
// Registrations are program configuration: the program's kinds are registered at start-up by
// Configuration::RegisterComponentKinds (product folder), which can name the classes this folder
// cannot. StaticState::ResetAll empties the table.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Quorvel::Tools {

class ComponentRegistry {
public:
    enum class KindGroup { Application = 0, Engine = 1 };
    using Finder = std::function<Engine::Component*(const Engine::SceneObject&)>;

    // Adds or replaces the kind `name` in its group.
    static void Register(const std::string& name, Finder finder, KindGroup group = KindGroup::Application);
    template <class T>
    static void Register(const std::string& name, KindGroup group = KindGroup::Application) {
        Register(
            name, [](const Engine::SceneObject& object) -> Engine::Component* { return object.GetComponent<T>(); }, group);
    }
    static bool Unregister(const std::string& name, KindGroup group);

    // The finder of `name`: the application's kinds first, then all other known kinds; none
    // when no kind has that name.
    static const Finder* Find(std::string_view name);
    // The first component of kind `name` on the object; none when the kind is unknown or absent.
    static Engine::Component* FindOn(const Engine::SceneObject& object, std::string_view name);

    static void Clear();
};

}  // namespace Quorvel::Tools
