#pragma once
// The file form of a selection bag: the ids and the values as two string arrays. Unlike the bag,
// it keeps what a file can say and the bag cannot: an absent (null) array and a null item
// ('<string xsi:nil="true" />'), so that a file read and written again says the same.
#include <optional>
#include <string>
#include <vector>

#include "params/StringParameters.h"

namespace Configurator {

using NullableText = std::optional<std::string>;
using NullableTextArray = std::optional<std::vector<NullableText>>;

struct SerializableStringArrays {
    NullableTextArray idList;
    NullableTextArray valuesList;

    // Null arrays become empty lists and null items empty texts; everything else is copied as it
    // is (repeated ids and unequal lengths included: the file is the record of what was saved).
    Quorvel::DynamicParameters::StringParameters ConvertToStandardClass() const;
    static SerializableStringArrays FromStandardClass(const Quorvel::DynamicParameters::StringParameters& bag);

    friend bool operator==(const SerializableStringArrays&, const SerializableStringArrays&) = default;
};

}  // namespace Configurator
