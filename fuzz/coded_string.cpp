// Coded strings and action strings come from the catalogue and from project files. Feeds both
// parsers with arbitrary text and checks that the bags keep their invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "params/ActionString.h"
#include "params/StringListParameters.h"
#include "params/StringParameters.h"
#include "platform/core/Log.h"

namespace {

template <class Bag>
void CheckInvariants(const Bag& bag) {
    if (bag.idList.size() != bag.valuesList.size()) std::abort();
    for (std::size_t i = 0; i < bag.idList.size(); ++i)
        for (std::size_t j = i + 1; j < bag.idList.size(); ++j)
            if (bag.idList[i] == bag.idList[j]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetDefaultSinkEnabled(false);
        return true;
    }();
    (void)quiet;
    if (size < 2) return 0;
    // The first two bytes pick the separators, so that both the usual pairs and odd ones are tried.
    const char entrySeparator = static_cast<char>(data[0]);
    const char idSeparator = static_cast<char>(data[1]);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    using namespace Quorvel::DynamicParameters;
    StringParameters strings;
    strings.Populate(text, entrySeparator, idSeparator);
    strings.Populate(text, '|', '@');
    CheckInvariants(strings);
    for (const std::string& value : strings.valuesList)
        if (value.empty()) std::abort();
    strings.SearchParameterValuesFor(text);
    strings.FindIndexForValue(text);
    strings.Compare(strings.GetParametersByPartialID(PartialString::Contains, text.substr(0, 3)));

    StringListParameters lists;
    lists.Populate(text, entrySeparator, idSeparator);
    lists.Populate(text, ';', '=');
    CheckInvariants(lists);
    for (const StringList& entry : lists.valuesList)
        if (!entry.list || entry.list->empty()) std::abort();
    lists.GetDebugLog();

    Quorvel::Utilities::ActionString action(text);
    if (action.arguments)
        for (const auto& argument : *action.arguments)
            if (argument.filterFunction.has_value() != argument.filterArguments.has_value()) std::abort();
    Quorvel::Utilities::ActionString::ParseArgumentForFilters(text);
    return 0;
}
