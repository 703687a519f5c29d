#include "project/records/SerializableQuaternion.h"

#include "project/records/RecordText.h"

namespace Configurator {

std::string SerializableQuaternion::ToString() const { return RecordText::FormatList({x, y, z, w}); }

std::optional<SerializableQuaternion> SerializableQuaternion::Parse(std::string_view text) {
    const auto values = RecordText::ParseList(text, 4);
    if (!values) return std::nullopt;
    return SerializableQuaternion((*values)[0], (*values)[1], (*values)[2], (*values)[3]);
}

}  // namespace Configurator
