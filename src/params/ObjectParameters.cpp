#include "params/ObjectParameters.h"

#include "params/StringTools.h"
#include "platform/core/SceneObject.h"

namespace Quorvel::DynamicParameters {

bool ObjectParameters::IsEmptyValue(const ObjectRef& value) {
    return value.Get() == nullptr;
}

int ObjectParameters::FindIndexFor(const ObjectRef& value) const {
    return FindFirstValue(value);
}

bool ObjectParameters::ContainsID(std::string_view pID) const {
    if (FindIndexFor(pID) >= 0) return true;
    if (pID.find('*') == std::string_view::npos) return false;
    for (const std::string& id : idList)
        if (Tools::StringTools::HasPattern(id, pID)) return true;
    return false;
}

void ObjectParameters::RemoveNullValueEntries() {
    for (std::size_t i = valuesList.size(); i-- > 0;)
        if (IsEmptyValue(valuesList[i])) RemoveAt(static_cast<int>(i));
}

}  // namespace Quorvel::DynamicParameters
