#include "project/records/SerializableVector3.h"

#include "project/records/RecordText.h"

namespace Configurator {

std::string SerializableVector3::ToString() const { return RecordText::FormatList({x, y, z}); }

std::optional<SerializableVector3> SerializableVector3::Parse(std::string_view text) {
    const auto values = RecordText::ParseList(text, 3);
    if (!values) return std::nullopt;
    return SerializableVector3((*values)[0], (*values)[1], (*values)[2]);
}

}  // namespace Configurator
