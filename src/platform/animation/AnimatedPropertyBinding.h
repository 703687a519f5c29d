#pragma once
// Finds the component that takes a named float property for an animator and remembers it while
// it stays valid (alive, still where the target names, same target and name). The target is
// a path from the animator's object ("Frame/Leaf", ".." for the parent): the components of that
// object are asked, in order. An empty path asks the animator's object, then its descendants
// depth-first, inactive ones included.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {

class IAnimatedProperties;

class AnimatedPropertyBinding {
public:
    // False when no component takes the property.
    bool Set(SceneObject& root, const std::string& target, const std::string& property, float value);
    std::optional<float> Get(SceneObject& root, const std::string& target, const std::string& property);
    // Forgets the component found.
    void Reset() { component_.Reset(); }

    // The object a target path names from `root`; nullptr when there is none.
    static SceneObject* ResolvePath(SceneObject& root, std::string_view path);

private:
    IAnimatedProperties* Resolve(SceneObject& root, const std::string& target, const std::string& property);

    Ref<Component> component_;
    Ref<SceneObject> root_;
    std::string target_;
    std::string property_;
};

}  // namespace Engine
