#pragma once
// The description a class record carries: its name, library, member names and member types.
// Later records of the same class cite it by id instead of repeating it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/NrbfTypes.h"

namespace Engine::Nrbf {

// How a member or an array element is typed. Primitive and PrimitiveArray use primitiveType;
// SystemClass uses typeName; Class uses typeName and libraryId.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::None;
    std::string typeName;
    std::int32_t libraryId = 0;

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, 0}; }
    static MemberType PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, 0}; }
    static MemberType SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0}; }
    static MemberType Class(std::string name, std::int32_t library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
    }
};

struct ClassInfo {
    std::string name;
    // The library the class lives in; none for classes of the core library.
    std::optional<std::int32_t> libraryId;
    // Records without member types carry every member value as a record of its own.
    bool hasMemberTypes = true;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty when !hasMemberTypes

    // Position of the member called `memberName`, or -1.
    int MemberIndex(std::string_view memberName) const {
        for (std::size_t i = 0; i < memberNames.size(); ++i)
            if (memberNames[i] == memberName) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace Engine::Nrbf
