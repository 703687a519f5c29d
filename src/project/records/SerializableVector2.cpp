#include "project/records/SerializableVector2.h"

#include "project/records/RecordText.h"

namespace Configurator {

std::string SerializableVector2::ToString() const { return RecordText::FormatList({x, y}); }

std::optional<SerializableVector2> SerializableVector2::Parse(std::string_view text) {
    const auto values = RecordText::ParseList(text, 2);
    if (!values) return std::nullopt;
    return SerializableVector2((*values)[0], (*values)[1]);
}

}  // namespace Configurator
