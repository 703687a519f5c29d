#pragma once
// Scenes by name. A scene is a builder the program registers (its number is the order of
// registration, from 0); loading runs the builder in the current runtime and the root objects it
// creates belong to the scene, so unloading destroys them (at the end of the frame, like Destroy).
// Several scenes may be loaded at once: LoadAdditive adds one to the open ones, Load first unloads
// every loaded scene. Objects the program made outside any scene are never touched.
//
// Registrations are program configuration, made at start-up; StaticState::ResetAll forgets them
// and the loaded scenes.
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Scenes {
public:
    using Builder = std::function<void()>;

    // Adds the scene, or replaces the builder of a scene of that name (keeping its number).
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // The name of scene number `index`; empty when there is none.
    static std::string NameOf(int index);

    // Builds the scene beside the loaded ones; false (with a log line) when the name is unknown,
    // no runtime exists, or the scene is loaded already.
    static bool LoadAdditive(const std::string& name);
    static bool LoadAdditive(int index);
    // Unloads every loaded scene, then builds this one.
    static bool Load(const std::string& name);
    // Destroys the scene's objects; false (with a log line) when it is not loaded.
    static bool Unload(const std::string& name);
    static bool Unload(int index);

    static bool IsLoaded(const std::string& name);
    // The loaded scenes in the order they were loaded.
    static std::vector<std::string> Loaded();
};

}  // namespace Engine
