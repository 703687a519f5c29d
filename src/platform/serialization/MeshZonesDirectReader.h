#pragma once
// A one-pass decoder for mesh-data streams in the layout our writer and the runtime's formatter
// give them (vectors as structs in place, zone lists as the runtime's List objects): it walks the
// bytes once and fills the record's arrays straight from them, without building the general
// reader's object model, which costs several times more than the data itself.
//
// It gives a record only for a stream the general reader reads to that same record, under the
// same limits. For anything else (another layout, a damaged or hostile stream, a limit reached)
// it gives nothing, and the caller reads the stream the general way, which names the fault.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/serialization/MeshZonesData.h"
#include "platform/serialization/NrbfReadLimits.h"

namespace Engine {

std::optional<MeshZonesData> ReadMeshZonesDirect(std::span<const std::uint8_t> bytes, const Nrbf::ReadLimits& limits);

}  // namespace Engine
