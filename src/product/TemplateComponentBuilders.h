#pragma once
// The builders that turn a template node's component entry ({ "kind": ..., settings }) into a
// component on the node's object, for the kinds a template can carry (TemplateLoader.h lists
// them and their settings). They are registered with Engine::ComponentKinds, in the group of
// their kind; other folders register builders of their own kinds there. A builder reads the
// entry, adds its component and returns true; on a malformed entry it sets `error` and returns
// false, and the template is refused. Paths in entries are resolved with ResolvePath.
#include <string>
#include <string_view>

#include "platform/core/SceneObject.h"

namespace Configuration {

class TemplateComponentBuilders {
public:
    // Registers the built-in builders whose kind has no builder yet (one registered by a caller
    // stays), so the template loader can call it before every build.
    static void RegisterBuiltIns();

    // The descendant of `from` at a path of child names; `from` itself for ""; none (with `error`
    // naming the path) when there is no such object.
    static Engine::SceneObject* ResolvePath(Engine::SceneObject& from, std::string_view path, std::string& error);
};

}  // namespace Configuration
