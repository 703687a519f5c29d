#include "platform/serialization/NrbfWriter.h"

#include <deque>
#include <exception>
#include <limits>
#include <new>
#include <string>
#include <string_view>

namespace Engine::Nrbf {
namespace {

class Emitter {
public:
    explicit Emitter(const Document& document)
        : doc_(document),
          objectIds_(document.ObjectCount(), 0),
          written_(document.ObjectCount(), false),
          classIds_(document.ClassCount(), 0),
          libraryIds_(document.Libraries().size(), 0) {
        for (std::size_t i = 0; i < document.Libraries().size(); ++i)
            libraries_.Insert(document.Libraries()[i].id, static_cast<std::uint32_t>(i));
    }

    Result<std::vector<std::uint8_t>> Run();

private:
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    void U8(std::uint8_t value) { out_.push_back(value); }
    void U8(RecordType type) { out_.push_back(static_cast<std::uint8_t>(type)); }
    void I32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto group = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            out_.push_back(length != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
        } while (length != 0);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    bool NextId(std::int32_t& id) {
        if (counter_ == std::numeric_limits<std::int32_t>::max()) return Fail("too many objects to number");
        id = counter_++;
        return true;
    }
    bool LibraryId(std::int32_t documentId, std::int32_t& id);
    bool WriteLibraries(const MemberType& type);
    void TypeDetails(const MemberType& type, std::int32_t libraryId);
    bool WriteObject(std::uint32_t objectIndex, int depth);
    bool WriteClass(std::uint32_t objectIndex, int depth);
    bool WriteArray(std::uint32_t objectIndex, int depth);
    bool WritePrimitive(const Value& value, PrimitiveType type);
    bool WriteValueRecord(const Value& value, int depth);
    bool WriteElements(std::span<const Value> elements, const MemberType& elementType, int depth);
    void NullRun(std::uint32_t count);

    const Document& doc_;
    std::vector<std::uint8_t> out_;
    std::vector<std::int32_t> objectIds_;  // 0: not numbered yet
    std::vector<bool> written_;
    std::vector<std::int32_t> classIds_;   // id of the object that carries the description; 0: none yet
    std::vector<std::int32_t> libraryIds_;
    IdTable libraries_;                    // library id in the document -> index
    std::deque<std::uint32_t> queue_;
    std::int32_t counter_ = 1;
    std::string error_;
};

bool Emitter::LibraryId(std::int32_t documentId, std::int32_t& id) {
    const auto index = libraries_.Find(documentId);
    if (!index) return Fail("unknown library id " + std::to_string(documentId));
    if (libraryIds_[*index] == 0) {
        if (!NextId(libraryIds_[*index])) return false;
        U8(RecordType::BinaryLibrary);
        I32(libraryIds_[*index]);
        Text(doc_.Libraries()[*index].name);
    }
    id = libraryIds_[*index];
    return true;
}

bool Emitter::WriteLibraries(const MemberType& type) {
    std::int32_t ignored = 0;
    return type.binaryType != BinaryType::Class || LibraryId(type.libraryId, ignored);
}

void Emitter::TypeDetails(const MemberType& type, std::int32_t libraryId) {
    switch (type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: U8(static_cast<std::uint8_t>(type.primitiveType)); break;
        case BinaryType::SystemClass: Text(type.typeName); break;
        case BinaryType::Class:
            Text(type.typeName);
            I32(libraryId);
            break;
        default: break;
    }
}

bool Emitter::WriteObject(std::uint32_t objectIndex, int depth) {
    written_[objectIndex] = true;
    const Object& object = doc_.ObjectAt(objectIndex);
    switch (object.kind) {
        case ObjectKind::Class: return WriteClass(objectIndex, depth);
        case ObjectKind::String:
            U8(RecordType::BinaryObjectString);
            I32(objectIds_[objectIndex]);
            Text(doc_.TextOf(object));
            return true;
        case ObjectKind::Array: return WriteArray(objectIndex, depth);
    }
    return Fail("unknown object kind");
}

bool Emitter::WriteClass(std::uint32_t objectIndex, int depth) {
    const Object& object = doc_.ObjectAt(objectIndex);
    const ClassInfo& info = doc_.ClassOf(object);
    const std::int32_t id = objectIds_[objectIndex];
    if (classIds_[object.info] != 0) {
        U8(RecordType::ClassWithId);
        I32(id);
        I32(classIds_[object.info]);
    } else {
        if (info.hasMemberTypes && info.memberTypes.size() != info.memberNames.size())
            return Fail("class " + info.name + " has " + std::to_string(info.memberNames.size()) + " members but " +
                        std::to_string(info.memberTypes.size()) + " member types");
        // Libraries first: the class record cites them.
        std::int32_t classLibrary = 0;
        if (info.libraryId && !LibraryId(*info.libraryId, classLibrary)) return false;
        for (const MemberType& type : info.memberTypes)
            if (!WriteLibraries(type)) return false;
        if (info.hasMemberTypes)
            U8(info.libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
        else
            U8(info.libraryId ? RecordType::ClassWithMembers : RecordType::SystemClassWithMembers);
        I32(id);
        Text(info.name);
        I32(static_cast<std::int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) Text(name);
        for (const MemberType& type : info.memberTypes) U8(static_cast<std::uint8_t>(type.binaryType));
        for (const MemberType& type : info.memberTypes) {
            std::int32_t library = 0;
            if (type.binaryType == BinaryType::Class && !LibraryId(type.libraryId, library)) return false;
            TypeDetails(type, library);
        }
        if (info.libraryId) I32(classLibrary);
        classIds_[object.info] = id;
    }
    const std::span<const Value> members = doc_.ValuesOf(object);
    if (members.size() != info.memberNames.size()) return Fail("object of class " + info.name + " has a wrong member count");
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (info.hasMemberTypes && info.memberTypes[i].binaryType == BinaryType::Primitive) {
            const PrimitiveType type = info.memberTypes[i].primitiveType;
            if (!members[i].Is(type)) return Fail("member " + info.memberNames[i] + " of class " + info.name + " is not a primitive of its type");
            if (!WritePrimitive(members[i], type)) return false;
        } else if (!WriteValueRecord(members[i], depth)) {
            return false;
        }
    }
    return true;
}

bool Emitter::WriteArray(std::uint32_t objectIndex, int depth) {
    const Object& object = doc_.ObjectAt(objectIndex);
    const ArrayInfo& array = doc_.ArrayOf(object);
    const std::int32_t id = objectIds_[objectIndex];
    const bool single = array.record != ArrayRecord::Binary;
    if (single && array.lengths.size() != 1) return Fail("a single array record needs exactly one length");
    std::uint64_t total = 1;
    for (const std::int32_t length : array.lengths) {
        if (length < 0) return Fail("negative array length");
        // Saturates instead of wrapping, so that no product of lengths can match a smaller count.
        const auto factor = static_cast<std::uint64_t>(length);
        total = factor != 0 && total > std::numeric_limits<std::uint64_t>::max() / factor
                    ? std::numeric_limits<std::uint64_t>::max()
                    : total * factor;
    }
    if (array.lengths.empty() || total != array.elementCount) return Fail("array lengths do not match its element count");
    switch (array.record) {
        case ArrayRecord::SinglePrimitive:
            U8(RecordType::ArraySinglePrimitive);
            I32(id);
            I32(array.lengths[0]);
            U8(static_cast<std::uint8_t>(array.elementType.primitiveType));
            break;
        case ArrayRecord::SingleObject:
        case ArrayRecord::SingleString:
            U8(array.record == ArrayRecord::SingleObject ? RecordType::ArraySingleObject : RecordType::ArraySingleString);
            I32(id);
            I32(array.lengths[0]);
            break;
        case ArrayRecord::Binary: {
            std::int32_t library = 0;
            if (array.elementType.binaryType == BinaryType::Class && !LibraryId(array.elementType.libraryId, library))
                return false;
            const bool withBounds = array.kind >= BinaryArrayKind::SingleOffset;
            if (withBounds && array.lowerBounds.size() != array.lengths.size())
                return Fail("array lower bounds do not match its rank");
            U8(RecordType::BinaryArray);
            I32(id);
            U8(static_cast<std::uint8_t>(array.kind));
            I32(static_cast<std::int32_t>(array.lengths.size()));
            for (const std::int32_t length : array.lengths) I32(length);
            if (withBounds)
                for (const std::int32_t bound : array.lowerBounds) I32(bound);
            U8(static_cast<std::uint8_t>(array.elementType.binaryType));
            TypeDetails(array.elementType, library);
            break;
        }
    }
    if (array.raw) {
        const std::span<const std::uint8_t> raw = doc_.RawOf(object);
        out_.insert(out_.end(), raw.begin(), raw.end());
        return true;
    }
    const std::span<const Value> elements = doc_.ValuesOf(object);
    if (elements.size() != array.elementCount) return Fail("array element count does not match its values");
    return WriteElements(elements, array.elementType, depth);
}

bool Emitter::WriteElements(std::span<const Value> elements, const MemberType& elementType, int depth) {
    if (elementType.binaryType == BinaryType::Primitive) {
        for (const Value& element : elements) {
            if (!element.Is(elementType.primitiveType)) return Fail("array element is not a primitive of its type");
            if (!WritePrimitive(element, elementType.primitiveType)) return false;
        }
        return true;
    }
    std::uint32_t nulls = 0;
    for (const Value& element : elements) {
        if (element.IsNull()) {
            ++nulls;
            continue;
        }
        if (nulls != 0) NullRun(nulls);
        nulls = 0;
        if (!WriteValueRecord(element, depth)) return false;
    }
    if (nulls != 0) NullRun(nulls);
    return true;
}

void Emitter::NullRun(std::uint32_t count) {
    // The shortest record for the run, as the runtime chooses it.
    if (count == 1) {
        U8(RecordType::ObjectNull);
    } else if (count < 256) {
        U8(RecordType::ObjectNullMultiple256);
        U8(static_cast<std::uint8_t>(count));
    } else {
        U8(RecordType::ObjectNullMultiple);
        I32(static_cast<std::int32_t>(count));
    }
}

bool Emitter::WritePrimitive(const Value& value, PrimitiveType type) {
    if (const std::size_t size = FixedPrimitiveSize(type); size != 0) {
        for (std::size_t i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(value.bits >> (8 * i)));
        return true;
    }
    if (type == PrimitiveType::Decimal) {
        Text(doc_.DecimalText(value));
        return true;
    }
    if (type == PrimitiveType::Char) {
        const auto code = static_cast<std::uint32_t>(value.bits);
        if (code > 0x10FFFF) return Fail("character out of range");
        if (code < 0x80) {
            U8(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            U8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            U8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        } else {
            U8(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
        }
        return true;
    }
    return Fail("primitive type " + std::to_string(static_cast<int>(type)) + " cannot be written");
}

bool Emitter::WriteValueRecord(const Value& value, int depth) {
    switch (value.kind) {
        case ValueKind::Null: U8(RecordType::ObjectNull); return true;
        case ValueKind::Primitive:
            if (!IsValuePrimitive(value.primitiveType)) return Fail("value of an unknown primitive type");
            U8(RecordType::MemberPrimitiveTyped);
            U8(static_cast<std::uint8_t>(value.primitiveType));
            return WritePrimitive(value, value.primitiveType);
        case ValueKind::Object: break;
    }
    const std::uint32_t target = value.object;
    if (target >= doc_.ObjectCount()) return Fail("value cites missing object " + std::to_string(target));
    if (objectIds_[target] == 0) {
        const Object& object = doc_.ObjectAt(target);
        if (object.inlineDefined && depth < Writer::kMaxInlineDepth) {
            std::int32_t id = 0;
            if (!NextId(id)) return false;
            // Structs written in place get negative ids: nothing can cite them.
            objectIds_[target] = object.kind == ObjectKind::Class ? -id : id;
            return WriteObject(target, depth + 1);
        }
        if (!NextId(objectIds_[target])) return false;
        queue_.push_back(target);
    }
    U8(RecordType::MemberReference);
    I32(objectIds_[target]);
    return true;
}

Result<std::vector<std::uint8_t>> Emitter::Run() {
    using Bytes = Result<std::vector<std::uint8_t>>;
    if (!doc_.HasRoot() || doc_.RootIndex() >= doc_.ObjectCount()) return Bytes::Failure("the document has no root object");
    const std::uint32_t root = doc_.RootIndex();
    if (!NextId(objectIds_[root])) return Bytes::Failure(error_);
    U8(RecordType::SerializedStreamHeader);
    I32(objectIds_[root]);
    I32(-1);
    I32(1);
    I32(0);
    queue_.push_back(root);
    while (!queue_.empty()) {
        const std::uint32_t next = queue_.front();
        queue_.pop_front();
        if (written_[next]) continue;
        if (!WriteObject(next, 0)) return Bytes::Failure(error_);
    }
    U8(RecordType::MessageEnd);
    return std::move(out_);
}

}  // namespace

Result<std::vector<std::uint8_t>> Writer::Write(const Document& document) {
    try {
        Emitter emitter(document);
        return emitter.Run();
    } catch (const std::bad_alloc&) {
        return Result<std::vector<std::uint8_t>>::Failure("not enough memory to write the stream");
    } catch (const std::exception& error) {
        return Result<std::vector<std::uint8_t>>::Failure(std::string("cannot write the stream: ") + error.what());
    }
}

}  // namespace Engine::Nrbf
