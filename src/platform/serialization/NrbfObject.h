#pragma once
// One object of a binary object stream as the document keeps it: a class instance, a string or
// an array. Its contents live in the document's shared tables.
#include <cstdint>

namespace Engine::Nrbf {

enum class ObjectKind : std::uint8_t { Class = 0, String = 1, Array = 2 };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    // Defined in place of a member value or array element (structs, strings) rather than as a
    // record of its own; a writer puts it back in place where it is first cited.
    bool inlineDefined = false;
    // The id in the file (negative for objects nobody may cite).
    std::int32_t id = 0;
    // Class: index of its class description; String: index of its text; Array: index of its
    // array description.
    std::uint32_t info = 0;
    // Members of a class, elements of an array that are not kept as raw bytes.
    std::uint32_t firstValue = 0;
    std::uint32_t valueCount = 0;
};

}  // namespace Engine::Nrbf
