#include "platform/serialization/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace Engine::Nrbf {
namespace {

constexpr int kMaxRank = 32;
// Larger arrays cannot be real: they would not fit in memory even as bytes.
constexpr std::uint64_t kMaxArrayElements = std::uint64_t{1} << 40;

std::string At(std::size_t offset) { return " at offset " + std::to_string(offset); }

bool IsObjectRecord(RecordType type) {
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return true;
        default: return false;
    }
}

std::string UnexpectedRecord(std::uint8_t type, std::size_t offset) {
    // 21 and 22 are the remoting method call and return records, which hold no object graph.
    const bool known = type <= static_cast<std::uint8_t>(RecordType::ArraySingleString) || type == 21 || type == 22;
    return std::string(known ? "unexpected" : "unknown") + " record type " + std::to_string(type) + At(offset);
}

class Parser {
public:
    Parser(std::span<const std::uint8_t> input, const ReadLimits& limits)
        : in_(input),
          limits_(limits),
          maxObjects_(std::min<std::size_t>(limits.maxObjects, std::numeric_limits<std::uint32_t>::max())),
          maxValues_(std::min<std::size_t>(limits.maxValues, std::numeric_limits<std::uint32_t>::max())) {}

    Result<Document> Run();

private:
    struct PendingReference {
        std::uint32_t objectIndex;
        std::uint32_t slot;
        std::int32_t id;
        std::size_t offset;
    };

    std::size_t Remaining() const { return in_.size() - pos_; }
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }
    bool Need(std::size_t count, const char* what, std::size_t start) {
        if (count <= Remaining()) return true;
        return Fail(std::string("truncated ") + what + At(start));
    }
    bool ReadU8(std::uint8_t& out, const char* what) {
        if (!Need(1, what, pos_)) return false;
        out = in_[pos_++];
        return true;
    }
    bool ReadI32(std::int32_t& out, const char* what) {
        if (!Need(4, what, pos_)) return false;
        std::uint32_t bits = 0;
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | in_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        out = static_cast<std::int32_t>(bits);
        return true;
    }
    bool ReadCount(std::int32_t& out, const char* what) {
        const std::size_t start = pos_;
        if (!ReadI32(out, what)) return false;
        if (out < 0) return Fail(std::string("negative ") + what + At(start));
        return true;
    }
    bool ReadText(std::string_view& out, const char* what);
    bool ReadText(std::string& out, const char* what) {
        std::string_view view;
        if (!ReadText(view, what)) return false;
        out.assign(view);
        return true;
    }

    bool ReadHeader();
    bool ReadLibrary(std::size_t start);
    bool ReadObjectRecord(RecordType type, std::size_t start, int depth, bool inlineDefined, std::uint32_t& objectIndex);
    bool ReadClassRecord(RecordType type, std::size_t start, int depth, bool inlineDefined, std::uint32_t& objectIndex);
    bool ReadTypeDetails(MemberType& type);
    bool ReadMembers(std::uint32_t objectIndex, int depth);
    bool ReadBinaryArray(std::size_t start, int depth, bool inlineDefined, std::uint32_t& objectIndex);
    bool ReadSingleArray(RecordType type, std::size_t start, int depth, bool inlineDefined, std::uint32_t& objectIndex);
    bool AddArray(std::int32_t id, ArrayInfo info, std::size_t start, int depth, bool inlineDefined, std::uint32_t& objectIndex);
    bool ReadElements(std::uint32_t objectIndex, BinaryType elementType, PrimitiveType primitive, int depth);
    bool ReadPrimitive(PrimitiveType type, Value& out);
    bool ReadValueRecord(std::uint32_t objectIndex, std::uint32_t slot, int depth, bool inArray, std::uint32_t& nullRun);
    bool DefineId(std::int32_t id, std::size_t start);
    bool ReserveValues(std::uint64_t count, std::size_t start);
    bool FinishReferences();
    bool CheckCitedLibraries();

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    const ReadLimits& limits_;
    const std::size_t maxObjects_;
    const std::size_t maxValues_;
    Document doc_;
    IdTable libraries_;
    std::string error_;
    std::vector<PendingReference> pending_;
    std::int32_t rootId_ = 0;
    std::size_t memberDeclarations_ = 0;
};

bool Parser::ReadText(std::string_view& out, const char* what) {
    const std::size_t start = pos_;
    // The byte count, 7 bits at a time, low group first; at most 5 bytes and below 2^31.
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        std::uint8_t byte = 0;
        if (!ReadU8(byte, what)) return false;
        if (group == 4 && byte > 0x07) return Fail(std::string("bad length of ") + what + At(start));
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) break;
    }
    if (!Need(length, what, start)) return false;
    out = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool Parser::DefineId(std::int32_t id, std::size_t start) {
    if (doc_.FindObject(id)) return Fail("object id " + std::to_string(id) + At(start) + " is already defined");
    return true;
}

bool Parser::ReserveValues(std::uint64_t count, std::size_t start) {
    if (count > maxValues_ - doc_.ValueCount()) return Fail("too many values in the stream" + At(start));
    return true;
}

bool Parser::ReadHeader() {
    std::uint8_t type = 0;
    if (!ReadU8(type, "header")) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("not an object stream: it does not start with a header record");
    std::int32_t headerId = 0, major = 0, minor = 0;
    if (!ReadI32(rootId_, "header") || !ReadI32(headerId, "header") || !ReadI32(major, "header") ||
        !ReadI32(minor, "header"))
        return false;
    if (major != 1 || minor != 0)
        return Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
    return true;
}

bool Parser::ReadLibrary(std::size_t start) {
    if (libraries_.Size() >= limits_.maxLibraries) return Fail("too many library records" + At(start));
    std::int32_t id = 0;
    std::string name;
    if (!ReadI32(id, "library record") || !ReadText(name, "library name")) return false;
    if (!libraries_.Insert(id, 0)) return Fail("library id " + std::to_string(id) + At(start) + " is already defined");
    doc_.AddLibrary(id, std::move(name));
    return true;
}

bool Parser::ReadObjectRecord(RecordType type, std::size_t start, int depth, bool inlineDefined,
                              std::uint32_t& objectIndex) {
    if (doc_.ObjectCount() >= maxObjects_) return Fail("too many objects in the stream" + At(start));
    switch (type) {
        case RecordType::BinaryObjectString: {
            std::int32_t id = 0;
            std::string_view text;
            if (!ReadI32(id, "string record") || !ReadText(text, "string") || !DefineId(id, start)) return false;
            objectIndex = doc_.AddString(id, text, inlineDefined);
            return true;
        }
        case RecordType::BinaryArray: return ReadBinaryArray(start, depth, inlineDefined, objectIndex);
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return ReadSingleArray(type, start, depth, inlineDefined, objectIndex);
        default: return ReadClassRecord(type, start, depth, inlineDefined, objectIndex);
    }
}

bool Parser::ReadTypeDetails(MemberType& type) {
    const std::size_t start = pos_;
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            std::uint8_t primitive = 0;
            if (!ReadU8(primitive, "member type")) return false;
            type.primitiveType = static_cast<PrimitiveType>(primitive);
            if (!IsValuePrimitive(type.primitiveType))
                return Fail("bad primitive type " + std::to_string(primitive) + At(start));
            return true;
        }
        case BinaryType::SystemClass: return ReadText(type.typeName, "type name");
        case BinaryType::Class: return ReadText(type.typeName, "type name") && ReadI32(type.libraryId, "member type");
        default: return true;
    }
}

bool Parser::ReadClassRecord(RecordType type, std::size_t start, int depth, bool inlineDefined,
                             std::uint32_t& objectIndex) {
    std::int32_t id = 0;
    std::uint32_t classIndex = 0;
    if (type == RecordType::ClassWithId) {
        std::int32_t metadataId = 0;
        if (!ReadI32(id, "class record") || !ReadI32(metadataId, "class record")) return false;
        const auto metadata = doc_.FindObject(metadataId);
        if (!metadata || doc_.ObjectAt(*metadata).kind != ObjectKind::Class)
            return Fail("class record" + At(start) + " cites unknown class id " + std::to_string(metadataId));
        classIndex = doc_.ObjectAt(*metadata).info;
    } else {
        if (doc_.ClassCount() >= limits_.maxClasses) return Fail("too many class records" + At(start));
        ClassInfo info;
        info.hasMemberTypes =
            type == RecordType::ClassWithMembersAndTypes || type == RecordType::SystemClassWithMembersAndTypes;
        const bool hasLibrary = type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers;
        std::int32_t memberCount = 0;
        if (!ReadI32(id, "class record") || !ReadText(info.name, "class name") ||
            !ReadCount(memberCount, "member count"))
            return false;
        // Every member costs at least one byte (its name's length), so the count is checked
        // against the input before anything is allocated for it.
        const auto count = static_cast<std::size_t>(memberCount);
        if (!Need(count, "member list", start)) return false;
        memberDeclarations_ += count;
        if (memberDeclarations_ > limits_.maxMemberDeclarations) return Fail("too many class members" + At(start));
        if (!ReserveValues(count, start)) return false;
        info.memberNames.resize(count);
        for (std::string& name : info.memberNames)
            if (!ReadText(name, "member name")) return false;
        if (info.hasMemberTypes) {
            if (!Need(count, "member types", start)) return false;
            info.memberTypes.resize(count);
            for (MemberType& member : info.memberTypes) {
                const std::size_t at = pos_;
                std::uint8_t binaryType = 0;
                if (!ReadU8(binaryType, "member types")) return false;
                if (binaryType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                    return Fail("unknown member type " + std::to_string(binaryType) + At(at));
                member.binaryType = static_cast<BinaryType>(binaryType);
            }
            for (MemberType& member : info.memberTypes)
                if (!ReadTypeDetails(member)) return false;
        }
        if (hasLibrary) {
            std::int32_t libraryId = 0;
            if (!ReadI32(libraryId, "class record")) return false;
            if (!libraries_.Find(libraryId))
                return Fail("class record" + At(start) + " cites undefined library id " + std::to_string(libraryId));
            info.libraryId = libraryId;
        }
        classIndex = doc_.AddClass(std::move(info));
    }
    if (!DefineId(id, start)) return false;
    if (!ReserveValues(doc_.ClassAt(classIndex).memberNames.size(), start)) return false;
    objectIndex = doc_.AddClassObject(id, classIndex, inlineDefined);
    return ReadMembers(objectIndex, depth);
}

bool Parser::ReadMembers(std::uint32_t objectIndex, int depth) {
    const std::uint32_t count = doc_.ObjectAt(objectIndex).valueCount;
    const std::uint32_t classIndex = doc_.ObjectAt(objectIndex).info;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Looked up each time: nested records may add classes and move the class list.
        const ClassInfo& info = doc_.ClassAt(classIndex);
        const bool primitive = info.hasMemberTypes && info.memberTypes[i].binaryType == BinaryType::Primitive;
        if (primitive) {
            Value value;
            if (!ReadPrimitive(info.memberTypes[i].primitiveType, value)) return false;
            doc_.MutableValues(objectIndex)[i] = value;
        } else {
            std::uint32_t nullRun = 0;
            if (!ReadValueRecord(objectIndex, i, depth, false, nullRun)) return false;
        }
    }
    return true;
}

bool Parser::ReadBinaryArray(std::size_t start, int depth, bool inlineDefined, std::uint32_t& objectIndex) {
    std::int32_t id = 0, rank = 0;
    std::uint8_t kind = 0, elementType = 0;
    if (!ReadI32(id, "array record") || !ReadU8(kind, "array record")) return false;
    if (kind > static_cast<std::uint8_t>(BinaryArrayKind::RectangularOffset))
        return Fail("unknown array kind " + std::to_string(kind) + At(start));
    if (!ReadI32(rank, "array record")) return false;
    if (rank < 1 || rank > kMaxRank) return Fail("bad array rank " + std::to_string(rank) + At(start));
    ArrayInfo info;
    info.record = ArrayRecord::Binary;
    info.kind = static_cast<BinaryArrayKind>(kind);
    info.lengths.resize(static_cast<std::size_t>(rank));
    std::uint64_t total = 1;
    for (std::int32_t& length : info.lengths) {
        if (!ReadCount(length, "array length")) return false;
        // Checked before multiplying: a product of several large lengths would wrap around.
        const auto factor = static_cast<std::uint64_t>(length);
        if (factor != 0 && total > kMaxArrayElements / factor) return Fail("array too large" + At(start));
        total *= factor;
    }
    if (kind >= static_cast<std::uint8_t>(BinaryArrayKind::SingleOffset)) {
        info.lowerBounds.resize(static_cast<std::size_t>(rank));
        for (std::int32_t& bound : info.lowerBounds)
            if (!ReadI32(bound, "array record")) return false;
    }
    const std::size_t at = pos_;
    if (!ReadU8(elementType, "array record")) return false;
    if (elementType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        return Fail("unknown element type " + std::to_string(elementType) + At(at));
    info.elementType.binaryType = static_cast<BinaryType>(elementType);
    if (!ReadTypeDetails(info.elementType)) return false;
    info.elementCount = total;
    return AddArray(id, std::move(info), start, depth, inlineDefined, objectIndex);
}

bool Parser::ReadSingleArray(RecordType type, std::size_t start, int depth, bool inlineDefined,
                             std::uint32_t& objectIndex) {
    std::int32_t id = 0, length = 0;
    if (!ReadI32(id, "array record") || !ReadCount(length, "array length")) return false;
    ArrayInfo info;
    info.lengths = {length};
    info.elementCount = static_cast<std::uint64_t>(length);
    if (type == RecordType::ArraySinglePrimitive) {
        const std::size_t at = pos_;
        std::uint8_t primitive = 0;
        if (!ReadU8(primitive, "array record")) return false;
        info.record = ArrayRecord::SinglePrimitive;
        info.elementType = MemberType::Primitive(static_cast<PrimitiveType>(primitive));
        if (!IsValuePrimitive(info.elementType.primitiveType))
            return Fail("bad primitive type " + std::to_string(primitive) + At(at));
    } else if (type == RecordType::ArraySingleObject) {
        info.record = ArrayRecord::SingleObject;
        info.elementType.binaryType = BinaryType::Object;
    } else {
        info.record = ArrayRecord::SingleString;
        info.elementType.binaryType = BinaryType::String;
    }
    return AddArray(id, std::move(info), start, depth, inlineDefined, objectIndex);
}

bool Parser::AddArray(std::int32_t id, ArrayInfo info, std::size_t start, int depth, bool inlineDefined,
                      std::uint32_t& objectIndex) {
    if (!DefineId(id, start)) return false;
    const BinaryType elementType = info.elementType.binaryType;
    const PrimitiveType primitive = info.elementType.primitiveType;
    const std::size_t elementSize = elementType == BinaryType::Primitive ? FixedPrimitiveSize(primitive) : 0;
    if (elementSize != 0) {
        // Raw values: the whole array must be in the input before it is allocated.
        if (info.elementCount > Remaining() / elementSize) return Fail("truncated array" + At(start));
        const std::size_t bytes = static_cast<std::size_t>(info.elementCount) * elementSize;
        objectIndex = doc_.AddArray(id, std::move(info), inlineDefined);
        if (bytes != 0) std::memcpy(doc_.MutableRaw(objectIndex).data(), in_.data() + pos_, bytes);
        pos_ += bytes;
        return true;
    }
    // Characters and decimals take at least one byte each; other elements may come as null
    // runs, so for them only the value budget bounds the length.
    if (elementType == BinaryType::Primitive && info.elementCount > Remaining())
        return Fail("truncated array" + At(start));
    if (!ReserveValues(info.elementCount, start)) return false;
    objectIndex = doc_.AddArray(id, std::move(info), inlineDefined);
    return ReadElements(objectIndex, elementType, primitive, depth);
}

bool Parser::ReadElements(std::uint32_t objectIndex, BinaryType elementType, PrimitiveType primitive, int depth) {
    const std::uint32_t count = doc_.ObjectAt(objectIndex).valueCount;
    for (std::uint32_t i = 0; i < count;) {
        if (elementType == BinaryType::Primitive) {
            Value value;
            if (!ReadPrimitive(primitive, value)) return false;
            doc_.MutableValues(objectIndex)[i++] = value;
            continue;
        }
        const std::size_t start = pos_;
        std::uint32_t nullRun = 0;
        if (!ReadValueRecord(objectIndex, i, depth, true, nullRun)) return false;
        if (nullRun == 0) {
            ++i;
        } else {
            if (nullRun > count - i) return Fail("null run" + At(start) + " goes past the end of its array");
            i += nullRun;
        }
    }
    return true;
}

bool Parser::ReadPrimitive(PrimitiveType type, Value& out) {
    const std::size_t start = pos_;
    if (const std::size_t size = FixedPrimitiveSize(type); size != 0) {
        if (!Need(size, "value", start)) return false;
        std::uint64_t bits = 0;
        for (std::size_t i = size; i-- > 0;) bits = (bits << 8) | in_[pos_ + i];
        pos_ += size;
        out = Value::Primitive(type, bits);
        return true;
    }
    if (type == PrimitiveType::Char) {
        // One character in UTF-8.
        std::uint8_t lead = 0;
        if (!ReadU8(lead, "character")) return false;
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) return Fail("bad character" + At(start));
        std::uint32_t codePoint = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int i = 0; i < extra; ++i) {
            std::uint8_t next = 0;
            if (!ReadU8(next, "character")) return false;
            if ((next & 0xC0) != 0x80) return Fail("bad character" + At(start));
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (codePoint > 0x10FFFF) return Fail("bad character" + At(start));
        out = Value::Primitive(type, codePoint);
        return true;
    }
    if (type == PrimitiveType::Decimal) {
        std::string_view text;
        if (!ReadText(text, "decimal")) return false;
        out = Value::Primitive(type, doc_.AddText(text));
        return true;
    }
    return Fail("bad primitive type " + std::to_string(static_cast<int>(type)) + At(start));
}

bool Parser::ReadValueRecord(std::uint32_t objectIndex, std::uint32_t slot, int depth, bool inArray,
                             std::uint32_t& nullRun) {
    nullRun = 0;
    for (;;) {
        const std::size_t start = pos_;
        std::uint8_t byte = 0;
        if (!ReadU8(byte, "record")) return false;
        const auto type = static_cast<RecordType>(byte);
        switch (type) {
            case RecordType::BinaryLibrary:
                // A library record may precede the record that first cites it.
                if (!ReadLibrary(start)) return false;
                continue;
            case RecordType::ObjectNull:
                if (inArray) nullRun = 1;
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (!inArray) return Fail("null run" + At(start) + " outside an array");
                std::int32_t count = 0;
                if (type == RecordType::ObjectNullMultiple256) {
                    std::uint8_t small = 0;
                    if (!ReadU8(small, "null run")) return false;
                    count = small;
                } else if (!ReadI32(count, "null run")) {
                    return false;
                }
                if (count <= 0) return Fail("empty null run" + At(start));
                nullRun = static_cast<std::uint32_t>(count);
                return true;
            }
            case RecordType::MemberReference: {
                std::int32_t id = 0;
                if (!ReadI32(id, "reference")) return false;
                pending_.push_back({objectIndex, slot, id, start});
                return true;
            }
            case RecordType::MemberPrimitiveTyped: {
                std::uint8_t primitive = 0;
                if (!ReadU8(primitive, "primitive record")) return false;
                const auto primitiveType = static_cast<PrimitiveType>(primitive);
                if (!IsValuePrimitive(primitiveType)) return Fail("bad primitive type " + std::to_string(primitive) + At(start));
                Value value;
                if (!ReadPrimitive(primitiveType, value)) return false;
                doc_.MutableValues(objectIndex)[slot] = value;
                return true;
            }
            default: {
                if (!IsObjectRecord(type)) return Fail(UnexpectedRecord(byte, start));
                if (depth >= limits_.maxDepth) return Fail("records nested too deeply" + At(start));
                std::uint32_t inner = 0;
                if (!ReadObjectRecord(type, start, depth + 1, true, inner)) return false;
                doc_.MutableValues(objectIndex)[slot] = Value::ObjectAt(inner);
                return true;
            }
        }
    }
}

bool Parser::FinishReferences() {
    for (const PendingReference& reference : pending_) {
        const auto target = doc_.FindObject(reference.id);
        if (!target)
            return Fail("reference" + At(reference.offset) + " to undefined object id " + std::to_string(reference.id));
        doc_.MutableValues(reference.objectIndex)[reference.slot] = Value::ObjectAt(*target);
    }
    pending_.clear();
    return true;
}

bool Parser::CheckCitedLibraries() {
    auto check = [this](const MemberType& type) {
        if (type.binaryType != BinaryType::Class || libraries_.Find(type.libraryId)) return true;
        return Fail("type " + type.typeName + " cites undefined library id " + std::to_string(type.libraryId));
    };
    for (std::uint32_t i = 0; i < doc_.ClassCount(); ++i)
        for (const MemberType& type : doc_.ClassAt(i).memberTypes)
            if (!check(type)) return false;
    for (std::uint32_t i = 0; i < doc_.ObjectCount(); ++i) {
        const Object& object = doc_.ObjectAt(i);
        if (object.kind == ObjectKind::Array && !check(doc_.ArrayOf(object).elementType)) return false;
    }
    return true;
}

Result<Document> Parser::Run() {
    if (in_.size() > limits_.maxInputBytes)
        return Result<Document>::Failure("the stream is " + std::to_string(in_.size()) +
                                         " bytes long, above the limit of " + std::to_string(limits_.maxInputBytes));
    // The smallest object record (a class instance citing its class) takes 9 bytes and a value at
    // least one, so these never reserve more than the stream could fill, nor beyond the limits.
    doc_.Reserve(std::min(in_.size() / 9, limits_.maxObjects), std::min(in_.size() / 4, limits_.maxValues), in_.size());
    bool ok = ReadHeader();
    while (ok) {
        const std::size_t start = pos_;
        if (Remaining() == 0) {
            ok = Fail("truncated stream: no end record" + At(start));
            break;
        }
        const std::uint8_t byte = in_[pos_++];
        const auto type = static_cast<RecordType>(byte);
        if (type == RecordType::MessageEnd) break;
        if (type == RecordType::BinaryLibrary) {
            ok = ReadLibrary(start);
        } else if (IsObjectRecord(type)) {
            std::uint32_t objectIndex = 0;
            ok = ReadObjectRecord(type, start, 0, false, objectIndex);
        } else {
            ok = Fail(UnexpectedRecord(byte, start));
        }
    }
    ok = ok && FinishReferences() && CheckCitedLibraries();
    if (ok) {
        const auto root = doc_.FindObject(rootId_);
        if (!root) return Result<Document>::Failure("the root object id " + std::to_string(rootId_) + " is not defined");
        doc_.SetRoot(*root);
    }
    if (!ok) return Result<Document>::Failure(error_);
    if (Remaining() > 0)
        Log::Warning("nrbf: " + std::to_string(Remaining()) + " bytes after the end record are ignored");
    return std::move(doc_);
}

}  // namespace

Result<Document> Reader::Read(std::span<const std::uint8_t> bytes) const {
    try {
        Parser parser(bytes, limits_);
        return parser.Run();
    } catch (const std::bad_alloc&) {
        return Result<Document>::Failure("not enough memory to read the stream");
    } catch (const std::exception& error) {
        return Result<Document>::Failure(std::string("cannot read the stream: ") + error.what());
    }
}

Result<Document> Reader::ReadFile(const std::filesystem::path& path) const {
    auto bytes = LoadFile(path);
    if (!bytes) return Result<Document>::Failure(bytes.Error());
    return Read(bytes.GetValue());
}

Result<std::vector<std::uint8_t>> Reader::LoadFile(const std::filesystem::path& path) const {
    using Bytes = Result<std::vector<std::uint8_t>>;
    try {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error) return Bytes::Failure("cannot open " + path.string());
        if (size > limits_.maxInputBytes)
            return Bytes::Failure("the file is " + std::to_string(size) + " bytes long, above the limit of " +
                                  std::to_string(limits_.maxInputBytes));
        std::ifstream in(path, std::ios::binary);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return Bytes::Failure("cannot read " + path.string());
        return bytes;
    } catch (const std::exception&) {
        return Bytes::Failure("cannot read " + path.string());
    }
}

}  // namespace Engine::Nrbf
