#pragma once
// The shape of an array object: which record it came from, its dimensions and its element type.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/serialization/NrbfClassInfo.h"
#include "platform/serialization/NrbfTypes.h"

namespace Engine::Nrbf {

enum class ArrayRecord : std::uint8_t {
    Binary = 0,           // BinaryArray: any shape and element type
    SinglePrimitive = 1,  // ArraySinglePrimitive
    SingleObject = 2,     // ArraySingleObject (object[])
    SingleString = 3,     // ArraySingleString (string[])
};

struct ArrayInfo {
    ArrayRecord record = ArrayRecord::Binary;
    BinaryArrayKind kind = BinaryArrayKind::Single;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // only for the kinds with offsets
    MemberType elementType;
    std::uint64_t elementCount = 0;  // product of the lengths
    // Fixed-size primitive elements are kept as their bytes in the file, not as values.
    bool raw = false;
    std::size_t rawOffset = 0;

    bool IsOneDimensional() const {
        return kind == BinaryArrayKind::Single && lengths.size() == 1;
    }
};

}  // namespace Engine::Nrbf
