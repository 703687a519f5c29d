#include "params/StringParameters.h"

#include <algorithm>

#include "params/StringTools.h"
#include "params/TextSplit.h"

namespace Quorvel::DynamicParameters {

using Tools::StringTools;

bool StringParameters::HasValue(std::string_view pValue) const {
    for (const std::string& value : valuesList)
        if (value == pValue) return true;
    return false;
}

int StringParameters::FindIndexForValue(std::string_view value) const {
    const bool isPattern = value.find('*') != std::string_view::npos;
    for (std::size_t i = 0; i < valuesList.size(); ++i) {
        const bool passes = isPattern ? StringTools::HasPattern(valuesList[i], value) : valuesList[i] == value;
        if (passes) return static_cast<int>(i);
    }
    return -1;
}

void StringParameters::CopyFrom(const StringParameters& param) {
    if (&param == this) {
        // Registering a bag into itself may remove entries (empty values left by direct edits)
        // while they are walked; work from a snapshot.
        const StringParameters snapshot = param;
        CopyFrom(snapshot);
        return;
    }
    const std::size_t count = std::min(param.idList.size(), param.valuesList.size());
    for (std::size_t i = 0; i < count; ++i) Register(param.idList[i], param.valuesList[i]);
}

void StringParameters::Populate(std::string_view codedString, char entrySeperator, char idSeparator) {
    for (const std::string& entry : Tools::SplitKeepingEmpty(codedString, entrySeperator)) {
        const std::vector<std::string> parts = Tools::SplitKeepingEmpty(entry, idSeparator);
        if (parts.size() != 2) {
            Engine::Log::Warning("Invalid entry: " + entry);
            continue;
        }
        Register(parts[0], parts[1]);
    }
}

std::string StringParameters::GetDebugLog() const {
    std::string log;
    const std::size_t count = std::min(idList.size(), valuesList.size());
    for (std::size_t i = 0; i < count; ++i) log += idList[i] + ":" + valuesList[i] + "\n";
    return log;
}

int StringParameters::Compare(const StringParameters& param) const {
    int count = 0;
    std::vector<std::string> changed;
    std::vector<std::string> missing;
    const std::size_t baseCount = std::min(idList.size(), valuesList.size());
    for (std::size_t i = 0; i < baseCount; ++i) {
        const int index = param.FindIndexFor(idList[i]);
        if (index < 0) {
            missing.push_back(idList[i] + " - base only");
            ++count;
            continue;
        }
        const std::string reference = param.GetByID(idList[i]);
        if (valuesList[i] != reference) {
            changed.push_back(idList[i] + "=" + valuesList[i] + "/" + reference);
            ++count;
        }
    }
    // Ids only the reference holds are looked for only when the sizes differ: two bags of the same
    // size that differ by one id each are reported once, from the base side.
    if (idList.size() != param.idList.size()) {
        for (const std::string& id : param.idList) {
            if (FindIndexFor(id) < 0) {
                missing.push_back(id + " - reference only");
                ++count;
            }
        }
    }
    std::string text;
    if (count == 0) {
        for (std::size_t i = 0; i < baseCount; ++i) text += idList[i] + "=" + valuesList[i] + "\n";
    } else {
        for (const std::string& line : changed) text += line + "\n";
        for (const std::string& line : missing) text += line + "\n";
    }
    Engine::Log::Info(text);
    return count;
}

StringParameters StringParameters::SearchParameterValuesFor(std::string_view searchPattern) const {
    std::string text;
    const StringTools::StringTest test = StringTools::GetStringTest(searchPattern, text);
    StringParameters found;
    const std::size_t count = std::min(idList.size(), valuesList.size());
    for (std::size_t i = 0; i < count; ++i)
        if (StringTools::TestString(valuesList[i], test, text)) found.Register(idList[i], valuesList[i]);
    return found;
}

StringParameters StringParameters::GetParametersByPartialID(PartialString filterCommand,
                                                            std::string_view stringValue) const {
    StringParameters found;
    const std::size_t count = std::min(idList.size(), valuesList.size());
    for (std::size_t i = 0; i < count; ++i)
        if (PassesPartialString(filterCommand, idList[i], stringValue)) found.Register(idList[i], valuesList[i]);
    return found;
}

SerializableStringParameters StringParameters::ConvertToSerializableClass() const {
    return {idList, valuesList};
}

StringParameters SerializableStringParameters::ConvertToStandardClass() const {
    StringParameters bag;
    bag.idList = idList;
    bag.valuesList = valuesList;
    return bag;
}

}  // namespace Quorvel::DynamicParameters
