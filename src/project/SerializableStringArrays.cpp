/*
 * Converts between the nullable string arrays of a file and the plain lists of a selection bag,
 * keeping order and length both ways.
 */
#include "project/SerializableStringArrays.h"

namespace Configurator {
namespace {

std::vector<std::string> Texts(const NullableTextArray& array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    texts.reserve(array->size());
    // Dropping a null item would shift the later ones away from their partners in the other list:
    // "a", null, "b" becomes "a", "", "b".
    for (const NullableText& item : *array) texts.push_back(item.value_or(std::string()));
    return texts;
}

// The result is never null: an empty list gives an empty array.
NullableTextArray Array(const std::vector<std::string>& texts) {
    return std::vector<NullableText>(texts.begin(), texts.end());
}

}  // namespace

Quorvel::DynamicParameters::StringParameters SerializableStringArrays::ConvertToStandardClass() const {
    Quorvel::DynamicParameters::StringParameters bag;
    bag.idList = Texts(idList);
    bag.valuesList = Texts(valuesList);
    return bag;
}

SerializableStringArrays SerializableStringArrays::FromStandardClass(const Quorvel::DynamicParameters::StringParameters& bag) {
    return {Array(bag.idList), Array(bag.valuesList)};
}

}  // namespace Configurator
