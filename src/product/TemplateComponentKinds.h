#pragma once
// The builders that turn a template node's component entry ({ "kind": ..., settings }) into a
// component on the node's object. The built-in kinds (TemplateLoader.h) are always there; other
// folders register the kinds of their own components. A builder reads the entry, adds its
// component and returns true; on a malformed entry it sets `error` and returns false, and the
// template is refused. Paths in entries are resolved with ResolvePath.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/SceneObject.h"

namespace Configuration {

class TemplateComponentKinds {
public:
    using Builder = std::function<bool(Engine::SceneObject& object, const nlohmann::json& entry, std::string& error)>;

    // Adds or replaces the builder of a kind.
    static void Register(std::string kind, Builder builder);
    // The builder of a kind (a built-in one or a registered one); none for an unknown kind.
    static const Builder* Find(std::string_view kind);
    // Every kind that has a builder, in name order.
    static std::vector<std::string> Names();

    // The descendant of `from` at a path of child names; `from` itself for ""; none (with `error`
    // naming the path) when there is no such object.
    static Engine::SceneObject* ResolvePath(Engine::SceneObject& from, std::string_view path, std::string& error);
};

}  // namespace Configuration
