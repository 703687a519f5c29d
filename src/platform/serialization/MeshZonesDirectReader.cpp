#include "platform/serialization/MeshZonesDirectReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/compat/BitCast.h"
#include "platform/core/Log.h"
#include "platform/serialization/NrbfTypes.h"

namespace Engine {
namespace {

using Nrbf::BinaryType;
using Nrbf::PrimitiveType;
using Nrbf::RecordType;

// Our files describe five classes and cite one library; a stream with many more is not ours.
constexpr std::size_t kMaxDescriptions = 64;
constexpr std::size_t kMaxLibraries = 64;

std::uint32_t LoadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t LoadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(LoadU32(p)); }
float LoadSingle(const std::uint8_t* p) { return Compat::BitCast<float>(LoadU32(p)); }

// The classes this layout has, told apart by their members.
enum class Shape : std::uint8_t { Record, List, Vector2, Vector3 };

struct Description {
    std::int32_t id;  // of the object whose record carries it, which later records cite
    Shape shape;
    bool namedMeshZonesData;
};

enum class Kind : std::uint8_t { Record, List, EmptyArray, VectorArray, SlotArray, IntArray };

// An object that records can cite, with its place in the table of its kind.
struct Entity {
    std::int32_t id;
    Kind kind;
    std::uint32_t index;
};

// A cited object id, or none for a null value.
using Citation = std::optional<std::int32_t>;

struct RecordObject {
    std::uint32_t description;
    std::array<Citation, 4> members;  // vertices, uv, triangles, zones
};
struct ListObject {
    Citation items;
    std::int32_t size;
};
struct VectorArray {
    std::vector<Vector3> vertices;  // three members
    std::vector<Vector2> uv;        // two members
    int dimensions;
};
struct SlotArray {
    std::uint32_t length;
    std::vector<std::pair<std::uint32_t, std::int32_t>> citations;  // slot, id; increasing slots
};
struct IntArray {
    std::size_t offset;
    std::uint32_t count;
};
// Ids from low to high, all defined.
struct IdRange {
    std::int64_t low;
    std::int64_t high;
};

class Decoder {
public:
    Decoder(std::span<const std::uint8_t> input, const Nrbf::ReadLimits& limits) : in_(input), limits_(limits) {}

    std::optional<MeshZonesData> Run();

private:
    std::size_t Remaining() const { return in_.size() - pos_; }
    bool U8(std::uint8_t& out) {
        if (Remaining() < 1) return false;
        out = in_[pos_++];
        return true;
    }
    bool I32(std::int32_t& out) {
        if (Remaining() < 4) return false;
        out = LoadI32(in_.data() + pos_);
        pos_ += 4;
        return true;
    }
    bool Text(std::string_view& out);
    bool Header();
    bool Library();
    bool CiteLibrary(std::int32_t id) {
        cited_.push_back(id);
        return true;
    }
    bool LibraryDefined(std::int32_t id) const { return std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end(); }
    bool TypeDetails(BinaryType type, PrimitiveType& primitive);
    // A class record with its member list (and, for ClassWithId, the description it cites).
    bool Describe(std::uint8_t type, std::int32_t& id, std::uint32_t& description);
    bool Cited(std::int32_t id, std::uint32_t& description) const;
    bool ReadCitation(Citation& out);
    bool ClassObject(std::uint8_t type);
    bool ObjectArray();
    // The elements after the first one's class record (its id and description given).
    template <int N>
    bool VectorElements(std::int32_t arrayId, std::uint32_t length, std::int32_t firstId, std::uint32_t description);
    bool SlotElements(std::int32_t arrayId, std::uint32_t length);
    bool PrimitiveArray();
    bool Count(std::uint64_t objects, std::uint64_t values);
    void Define(std::int32_t id, Kind kind, std::size_t index) { entities_.push_back({id, kind, static_cast<std::uint32_t>(index)}); }
    const Entity* Find(const Citation& citation) const;
    std::optional<MeshZonesData> Assemble();
    bool Spend(std::uint64_t numbers) {
        if (numbers > budget_) return false;
        budget_ -= numbers;
        return true;
    }
    std::vector<std::int32_t> Ints(const IntArray& array, std::uint32_t count) const;

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    const Nrbf::ReadLimits& limits_;
    std::int32_t rootId_ = 0;
    std::uint64_t objects_ = 0;
    std::uint64_t values_ = 0;
    std::uint64_t memberDeclarations_ = 0;
    std::uint64_t budget_ = 0;
    std::vector<std::int32_t> libraries_;
    std::vector<std::int32_t> cited_;
    std::vector<Description> descriptions_;
    std::vector<Entity> entities_;
    std::vector<IdRange> elementIds_;
    std::vector<RecordObject> records_;
    std::vector<ListObject> lists_;
    std::vector<VectorArray> vectorArrays_;
    std::vector<SlotArray> slotArrays_;
    std::vector<IntArray> intArrays_;
};

bool Decoder::Text(std::string_view& out) {
    std::uint32_t length = 0;
    for (int group = 0;; ++group) {
        std::uint8_t byte = 0;
        if (!U8(byte)) return false;
        if (group == 4 && byte > 0x07) return false;
        length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
        if ((byte & 0x80) == 0) break;
    }
    if (length > Remaining()) return false;
    out = std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool Decoder::Header() {
    std::uint8_t type = 0;
    std::int32_t headerId = 0, major = 0, minor = 0;
    return U8(type) && type == static_cast<std::uint8_t>(RecordType::SerializedStreamHeader) && I32(rootId_) &&
           I32(headerId) && I32(major) && I32(minor) && major == 1 && minor == 0;
}

bool Decoder::Library() {
    std::int32_t id = 0;
    std::string_view name;
    if (libraries_.size() >= std::min(kMaxLibraries, limits_.maxLibraries) || !I32(id) || !Text(name) || LibraryDefined(id))
        return false;
    libraries_.push_back(id);
    return true;
}

bool Decoder::TypeDetails(BinaryType type, PrimitiveType& primitive) {
    std::string_view name;
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            std::uint8_t byte = 0;
            if (!U8(byte)) return false;
            primitive = static_cast<PrimitiveType>(byte);
            return Nrbf::IsValuePrimitive(primitive);
        }
        case BinaryType::SystemClass: return Text(name);
        case BinaryType::Class: {
            std::int32_t library = 0;
            return Text(name) && I32(library) && CiteLibrary(library);
        }
        default: return true;
    }
}

bool Decoder::Describe(std::uint8_t type, std::int32_t& id, std::uint32_t& description) {
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        std::int32_t metadataId = 0;
        return I32(id) && I32(metadataId) && Cited(metadataId, description);
    }
    if (descriptions_.size() >= std::min(kMaxDescriptions, limits_.maxClasses)) return false;
    std::string_view name;
    std::int32_t count = 0;
    if (!I32(id) || !Text(name) || !I32(count) || count < 0 || count > 4) return false;
    std::array<std::string_view, 4> names;
    std::array<BinaryType, 4> types{};
    std::array<PrimitiveType, 4> primitives{};
    const auto members = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < members; ++i)
        if (!Text(names[i])) return false;
    for (std::size_t i = 0; i < members; ++i) {
        std::uint8_t byte = 0;
        if (!U8(byte) || byte > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) return false;
        types[i] = static_cast<BinaryType>(byte);
    }
    for (std::size_t i = 0; i < members; ++i)
        if (!TypeDetails(types[i], primitives[i])) return false;
    if (type == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
        std::int32_t library = 0;
        if (!I32(library) || !LibraryDefined(library)) return false;
    }
    memberDeclarations_ += members;
    if (memberDeclarations_ > limits_.maxMemberDeclarations) return false;

    auto is = [&](std::size_t i, std::string_view member, PrimitiveType primitive) {
        return names[i] == member && types[i] == BinaryType::Primitive && primitives[i] == primitive;
    };
    auto isRecordMember = [&](std::size_t i, std::string_view member) {
        return names[i] == member && types[i] != BinaryType::Primitive;
    };
    Shape shape;
    if (members == 4 && isRecordMember(0, "vertices") && isRecordMember(1, "uv") && isRecordMember(2, "triangles") &&
        isRecordMember(3, "zones"))
        shape = Shape::Record;
    else if (members == 3 && isRecordMember(0, "_items") && is(1, "_size", PrimitiveType::Int32) &&
             is(2, "_version", PrimitiveType::Int32))
        shape = Shape::List;
    else if (members == 3 && is(0, "x", PrimitiveType::Single) && is(1, "y", PrimitiveType::Single) &&
             is(2, "z", PrimitiveType::Single))
        shape = Shape::Vector3;
    else if (members == 2 && is(0, "x", PrimitiveType::Single) && is(1, "y", PrimitiveType::Single))
        shape = Shape::Vector2;
    else
        return false;
    // The class name counts without its namespace, as for the general reader.
    const std::size_t dot = name.rfind('.');
    const bool named = name.substr(dot == std::string_view::npos ? 0 : dot + 1) == "MeshZonesData";
    description = static_cast<std::uint32_t>(descriptions_.size());
    descriptions_.push_back({id, shape, named});
    return true;
}

bool Decoder::Cited(std::int32_t id, std::uint32_t& description) const {
    for (std::size_t i = 0; i < descriptions_.size(); ++i)
        if (descriptions_[i].id == id) {
            description = static_cast<std::uint32_t>(i);
            return true;
        }
    return false;
}

bool Decoder::ReadCitation(Citation& out) {
    std::uint8_t type = 0;
    if (!U8(type)) return false;
    if (type == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
        out.reset();
        return true;
    }
    std::int32_t id = 0;
    if (type != static_cast<std::uint8_t>(RecordType::MemberReference) || !I32(id)) return false;
    out = id;
    return true;
}

// Objects and values as the general reader counts them, held to the same limits.
bool Decoder::Count(std::uint64_t objects, std::uint64_t values) {
    objects_ += objects;
    values_ += values;
    return objects_ <= std::min<std::uint64_t>(limits_.maxObjects, std::numeric_limits<std::uint32_t>::max()) &&
           values_ <= std::min<std::uint64_t>(limits_.maxValues, std::numeric_limits<std::uint32_t>::max());
}

bool Decoder::ClassObject(std::uint8_t type) {
    std::int32_t id = 0;
    std::uint32_t description = 0;
    if (!Describe(type, id, description)) return false;
    const Shape shape = descriptions_[description].shape;
    if (shape == Shape::Record) {
        RecordObject record{description, {}};
        for (auto& member : record.members)
            if (!ReadCitation(member)) return false;
        Define(id, Kind::Record, records_.size());
        records_.push_back(record);
        return Count(1, 4);
    }
    if (shape == Shape::List) {
        ListObject list{};
        std::int32_t version = 0;
        if (!ReadCitation(list.items) || !I32(list.size) || !I32(version)) return false;
        Define(id, Kind::List, lists_.size());
        lists_.push_back(list);
        return Count(1, 3);
    }
    return false;  // vectors come in place inside their arrays only
}

bool Decoder::ObjectArray() {
    std::int32_t id = 0, rank = 0, length = 0;
    std::uint8_t kind = 0, elementType = 0;
    PrimitiveType unused = PrimitiveType::None;
    if (!I32(id) || !U8(kind) || kind != static_cast<std::uint8_t>(Nrbf::BinaryArrayKind::Single) || !I32(rank) || rank != 1 ||
        !I32(length) || length < 0 || !U8(elementType))
        return false;
    if (elementType != static_cast<std::uint8_t>(BinaryType::Class) && elementType != static_cast<std::uint8_t>(BinaryType::SystemClass))
        return false;
    if (!TypeDetails(static_cast<BinaryType>(elementType), unused)) return false;
    const auto count = static_cast<std::uint32_t>(length);
    if (!Count(1, count)) return false;
    if (count == 0) {
        Define(id, Kind::EmptyArray, 0);
        return true;
    }
    if (Remaining() == 0) return false;
    const std::uint8_t first = in_[pos_];
    if (first == static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes) ||
        first == static_cast<std::uint8_t>(RecordType::ClassWithId)) {
        // The first element says which vectors these are: it carries or cites their description.
        ++pos_;
        std::int32_t firstId = 0;
        std::uint32_t description = 0;
        if (!Describe(first, firstId, description)) return false;
        const Shape shape = descriptions_[description].shape;
        if (shape == Shape::Vector3) return VectorElements<3>(id, count, firstId, description);
        if (shape == Shape::Vector2) return VectorElements<2>(id, count, firstId, description);
        return false;
    }
    return SlotElements(id, count);
}

// Every element but the first is a ClassWithId of a fixed size, numbered down from the first
// one's id and citing the same description, so the loop checks three fields and copies floats.
template <int N>
bool Decoder::VectorElements(std::int32_t arrayId, std::uint32_t length, std::int32_t firstId, std::uint32_t description) {
    constexpr std::size_t kValueBytes = 4 * N;
    constexpr std::size_t kElementBytes = 9 + kValueBytes;
    if (Remaining() < kValueBytes) return false;
    if (static_cast<std::uint64_t>(length - 1) * kElementBytes > Remaining() - kValueBytes) return false;
    const std::int64_t lowestId = static_cast<std::int64_t>(firstId) - (length - 1);
    if (lowestId < std::numeric_limits<std::int32_t>::min()) return false;
    if (!Count(length, static_cast<std::uint64_t>(length) * N)) return false;

    const std::int32_t cites = descriptions_[description].id;
    VectorArray array{{}, {}, N};
    const std::uint8_t* p = in_.data() + pos_;
    if constexpr (N == 3) {
        array.vertices.resize(length);
        array.vertices[0] = Vector3(LoadSingle(p), LoadSingle(p + 4), LoadSingle(p + 8));
    } else {
        array.uv.resize(length);
        array.uv[0] = Vector2(LoadSingle(p), LoadSingle(p + 4));
    }
    p += kValueBytes;
    for (std::uint32_t i = 1; i < length; ++i, p += kElementBytes) {
        if (p[0] != static_cast<std::uint8_t>(RecordType::ClassWithId) || LoadI32(p + 1) != firstId - static_cast<std::int32_t>(i) ||
            LoadI32(p + 5) != cites)
            return false;
        if constexpr (N == 3)
            array.vertices[i] = Vector3(LoadSingle(p + 9), LoadSingle(p + 13), LoadSingle(p + 17));
        else
            array.uv[i] = Vector2(LoadSingle(p + 9), LoadSingle(p + 13));
    }
    pos_ = static_cast<std::size_t>(p - in_.data());
    elementIds_.push_back({lowestId, firstId});
    Define(arrayId, Kind::VectorArray, vectorArrays_.size());
    vectorArrays_.push_back(std::move(array));
    return true;
}

bool Decoder::SlotElements(std::int32_t arrayId, std::uint32_t length) {
    SlotArray array{length, {}};
    for (std::uint32_t i = 0; i < length;) {
        std::uint8_t type = 0;
        if (!U8(type)) return false;
        std::int32_t value = 0;
        switch (static_cast<RecordType>(type)) {
            case RecordType::MemberReference:
                if (!I32(value)) return false;
                array.citations.emplace_back(i, value);
                ++i;
                break;
            case RecordType::ObjectNull: ++i; break;
            case RecordType::ObjectNullMultiple256: {
                std::uint8_t run = 0;
                if (!U8(run) || run == 0 || run > length - i) return false;
                i += run;
                break;
            }
            case RecordType::ObjectNullMultiple:
                if (!I32(value) || value <= 0 || static_cast<std::uint32_t>(value) > length - i) return false;
                i += static_cast<std::uint32_t>(value);
                break;
            default: return false;
        }
    }
    Define(arrayId, Kind::SlotArray, slotArrays_.size());
    slotArrays_.push_back(std::move(array));
    return true;
}

bool Decoder::PrimitiveArray() {
    std::int32_t id = 0, length = 0;
    std::uint8_t primitive = 0;
    if (!I32(id) || !I32(length) || length < 0 || !U8(primitive) || primitive != static_cast<std::uint8_t>(PrimitiveType::Int32))
        return false;
    const auto count = static_cast<std::uint32_t>(length);
    if (count > Remaining() / 4 || !Count(1, 0)) return false;
    Define(id, Kind::IntArray, intArrays_.size());
    intArrays_.push_back({pos_, count});
    pos_ += std::size_t{4} * count;
    return true;
}

const Entity* Decoder::Find(const Citation& citation) const {
    if (!citation) return nullptr;
    const auto at = std::lower_bound(entities_.begin(), entities_.end(), *citation,
                                     [](const Entity& entity, std::int32_t id) { return entity.id < id; });
    return at != entities_.end() && at->id == *citation ? &*at : nullptr;
}

std::vector<std::int32_t> Decoder::Ints(const IntArray& array, std::uint32_t count) const {
    std::vector<std::int32_t> out(count);
    const std::uint8_t* p = in_.data() + array.offset;
    if constexpr (std::endian::native == std::endian::little) {
        if (count != 0) std::memcpy(out.data(), p, std::size_t{4} * count);
    } else {
        for (std::uint32_t i = 0; i < count; ++i) out[i] = LoadI32(p + 4 * i);
    }
    return out;
}

std::optional<MeshZonesData> Decoder::Assemble() {
    for (const std::int32_t library : cited_)
        if (!LibraryDefined(library)) return std::nullopt;
    // Every id defined once: the element ranges and the other objects must not overlap.
    std::sort(entities_.begin(), entities_.end(), [](const Entity& a, const Entity& b) { return a.id < b.id; });
    std::vector<IdRange> ids = elementIds_;
    for (const Entity& entity : entities_) ids.push_back({entity.id, entity.id});
    std::sort(ids.begin(), ids.end(), [](const IdRange& a, const IdRange& b) { return a.low < b.low; });
    for (std::size_t i = 1; i < ids.size(); ++i)
        if (ids[i].low <= ids[i - 1].high) return std::nullopt;
    // Every citation in the stream resolves, used or not. (One into a vector array's elements is
    // not of this layout.)
    for (const RecordObject& record : records_)
        for (const auto& member : record.members)
            if (member && !Find(member)) return std::nullopt;
    for (const ListObject& list : lists_)
        if (list.items && !Find(list.items)) return std::nullopt;
    for (const SlotArray& array : slotArrays_)
        for (const auto& [slot, id] : array.citations)
            if (!Find(id)) return std::nullopt;

    const Entity* root = Find(rootId_);
    if (!root || root->kind != Kind::Record) return std::nullopt;
    const RecordObject& fields = records_[root->index];
    if (!descriptions_[fields.description].namedMeshZonesData) return std::nullopt;

    budget_ = limits_.maxRecordNumbers;
    MeshZonesData record;
    // Vectors: an empty array of any element type reads as no vectors.
    auto vectors = [&](const Citation& citation, int dimensions, auto& out, auto member) {
        if (!citation) return true;
        const Entity* entity = Find(citation);
        if (entity->kind == Kind::EmptyArray) {
            out.emplace();
            return true;
        }
        if (entity->kind != Kind::VectorArray || vectorArrays_[entity->index].dimensions != dimensions) return false;
        auto& values = vectorArrays_[entity->index].*member;
        if (!Spend(static_cast<std::uint64_t>(values.size()) * static_cast<std::uint64_t>(dimensions))) return false;
        out = std::move(values);
        return true;
    };
    if (!vectors(fields.members[0], 3, record.vertices, &VectorArray::vertices) ||
        !vectors(fields.members[1], 2, record.uv, &VectorArray::uv))
        return std::nullopt;
    if (fields.members[2]) {
        const Entity* triangles = Find(fields.members[2]);
        if (triangles->kind != Kind::IntArray) return std::nullopt;
        const IntArray& array = intArrays_[triangles->index];
        if (!Spend(array.count)) return std::nullopt;
        record.triangles = Ints(array, array.count);
    }
    if (fields.members[3]) {
        const Entity* zones = Find(fields.members[3]);
        if (zones->kind != Kind::List) return std::nullopt;
        const ListObject& list = lists_[zones->index];
        const Entity* items = Find(list.items);
        if (!items || list.size < 0 || !Spend(static_cast<std::uint64_t>(list.size))) return std::nullopt;
        const auto size = static_cast<std::uint32_t>(list.size);
        static const SlotArray kNoSlots{0, {}};
        const SlotArray* slots = items->kind == Kind::SlotArray ? &slotArrays_[items->index]
                                 : items->kind == Kind::EmptyArray ? &kNoSlots
                                                                   : nullptr;
        if (!slots || size > slots->length) return std::nullopt;
        record.zones.emplace(size);
        for (const auto& [slot, id] : slots->citations) {
            if (slot >= size) break;
            const Entity* zone = Find(id);
            if (zone->kind != Kind::List) return std::nullopt;
            const ListObject& zoneList = lists_[zone->index];
            const Entity* zoneItems = Find(zoneList.items);
            if (!zoneItems || zoneItems->kind != Kind::IntArray || zoneList.size < 0) return std::nullopt;
            const IntArray& array = intArrays_[zoneItems->index];
            const auto zoneSize = static_cast<std::uint32_t>(zoneList.size);
            if (zoneSize > array.count || !Spend(zoneSize)) return std::nullopt;
            (*record.zones)[slot] = Ints(array, zoneSize);
        }
    }
    return record;
}

std::optional<MeshZonesData> Decoder::Run() {
    // Nested records (the vectors inside their arrays) need one level.
    if (in_.size() > limits_.maxInputBytes || limits_.maxDepth < 1 || !Header()) return std::nullopt;
    for (;;) {
        std::uint8_t type = 0;
        if (!U8(type)) return std::nullopt;
        bool ok = false;
        switch (static_cast<RecordType>(type)) {
            case RecordType::MessageEnd: {
                auto record = Assemble();
                if (record && Remaining() > 0)
                    Log::Warning("nrbf: " + std::to_string(Remaining()) + " bytes after the end record are ignored");
                return record;
            }
            case RecordType::BinaryLibrary: ok = Library(); break;
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithId: ok = ClassObject(type); break;
            case RecordType::BinaryArray: ok = ObjectArray(); break;
            case RecordType::ArraySinglePrimitive: ok = PrimitiveArray(); break;
            default: break;
        }
        if (!ok) return std::nullopt;
    }
}

}  // namespace

std::optional<MeshZonesData> ReadMeshZonesDirect(std::span<const std::uint8_t> bytes, const Nrbf::ReadLimits& limits) {
    try {
        return Decoder(bytes, limits).Run();
    } catch (const std::exception&) {
        return std::nullopt;  // the general reader reports it
    }
}

}  // namespace Engine
