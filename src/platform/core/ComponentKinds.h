#pragma once
// The one table of component kinds by name. The screen wiring and the templates name kinds as
// text ("BoxCollider", "Product"); each library registers its own kinds here (a finder that
// returns the first component of the kind on an object), and the template loader adds, for the
// kinds a template can carry, a builder that adds the component from the template's settings.
//
// Kinds come in two groups: the application's kinds are looked up before the engine's, so an
// application kind may share a name with an engine kind. A lookup takes the first entry, in that
// order, that has what is asked for (a finder, or a builder).
//
// Registrations are program configuration, made at start-up; StaticState::ResetAll empties the
// table.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/SceneObject.h"

namespace Engine {

class ComponentKinds {
public:
    enum class Group { Application = 0, Engine = 1 };
    using Finder = std::function<Component*(const SceneObject&)>;
    // Adds the component to the object from a template entry ({ "kind": ..., settings }); on a
    // malformed entry it sets `error` and returns false.
    using Builder = std::function<bool(SceneObject& object, const nlohmann::json& entry, std::string& error)>;

    // Adds or replaces the finder of the kind `name` in its group.
    static void Register(const std::string& name, Finder finder, Group group = Group::Application);
    template <class T>
    static void Register(const std::string& name, Group group = Group::Application) {
        Register(name, [](const SceneObject& object) -> Component* { return object.GetComponent<T>(); }, group);
    }
    // Adds or replaces the builder of the kind `name` in its group.
    static void RegisterBuilder(const std::string& name, Builder builder, Group group = Group::Application);
    // Forgets the kind `name` of a group (finder and builder); false when it was not there.
    static bool Unregister(const std::string& name, Group group);

    // The finder of `name`; none when no kind of that name has one.
    static const Finder* Find(std::string_view name);
    // The first component of kind `name` on the object; none when the kind is unknown or absent.
    static Component* FindOn(const SceneObject& object, std::string_view name);
    // The builder of `name`; none when no kind of that name has one.
    static const Builder* FindBuilder(std::string_view name);
    // Every kind that has a builder, in name order, each once.
    static std::vector<std::string> BuilderNames();

    static void Clear();
};

}  // namespace Engine
