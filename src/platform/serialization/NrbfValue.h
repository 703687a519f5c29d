#pragma once
// One member value or array element of a binary object stream: null, a primitive, or another
// object of the document.
#include <cstdint>

#include "platform/compat/BitCast.h"
#include "platform/serialization/NrbfTypes.h"

namespace Engine::Nrbf {

enum class ValueKind : std::uint8_t { Null = 0, Primitive = 1, Object = 2 };

struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType primitiveType = PrimitiveType::None;
    // Object: index in the document's object list (not the id in the file).
    std::uint32_t object = 0;
    // Primitive: the value's little-endian bytes read as one number (so a float keeps every bit);
    // Char: the code point; Decimal: the index of its text in the document.
    std::uint64_t bits = 0;

    static constexpr Value Null() { return {}; }
    static constexpr Value Primitive(PrimitiveType type, std::uint64_t bits) {
        return {ValueKind::Primitive, type, 0, bits};
    }
    static constexpr Value Int32(std::int32_t number) {
        return Primitive(PrimitiveType::Int32, static_cast<std::uint32_t>(number));
    }
    static constexpr Value Single(float number) {
        return Primitive(PrimitiveType::Single, Compat::BitCast<std::uint32_t>(number));
    }
    static constexpr Value ObjectAt(std::uint32_t objectIndex) {
        return {ValueKind::Object, PrimitiveType::None, objectIndex, 0};
    }

    constexpr bool IsNull() const { return kind == ValueKind::Null; }
    constexpr bool IsObject() const { return kind == ValueKind::Object; }
    constexpr bool Is(PrimitiveType type) const { return kind == ValueKind::Primitive && primitiveType == type; }
    // Require Is(Int32) / Is(Single).
    constexpr std::int32_t AsInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    constexpr float AsSingle() const { return Compat::BitCast<float>(static_cast<std::uint32_t>(bits)); }
};

}  // namespace Engine::Nrbf
