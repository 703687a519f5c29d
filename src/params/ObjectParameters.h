#pragma once
// Ordered string ids with weak handles to scene objects. No object (null, or an object that was
// destroyed since) is the empty value: a handle to a destroyed object reads as none.
#include <string_view>

#include "params/ParameterBag.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Quorvel::DynamicParameters {

class ObjectParameters : public ParameterBag<ObjectParameters, Engine::Ref<Engine::SceneObject>> {
public:
    using ObjectRef = Engine::Ref<Engine::SceneObject>;

    // Stored for the users of the bag (meant for template objects); no operation reads it.
    bool onlyTemplates = false;

    explicit ObjectParameters(bool onlyAllowTemplates = false) : onlyTemplates(onlyAllowTemplates) {}

    static bool IsEmptyValue(const ObjectRef& value);
    static ObjectRef EmptyValue() { return {}; }

    using ParameterBag::FindIndexFor;
    // Index of the first entry holding the same object, or -1.
    int FindIndexFor(const ObjectRef& value) const;

    // The id is present; otherwise, when `pID` holds a "*", some id passes the star pattern.
    bool ContainsID(std::string_view pID) const;

    // Removes every entry whose object is none or destroyed.
    void RemoveNullValueEntries();
};

}  // namespace Quorvel::DynamicParameters
