#include "platform/serialization/MeshZonesData.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/serialization/MeshZonesDirectReader.h"
#include "platform/serialization/NrbfFloatText.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace Engine {
namespace {

using Nrbf::ArrayInfo;
using Nrbf::ArrayRecord;
using Nrbf::ClassInfo;
using Nrbf::Document;
using Nrbf::MemberType;
using Nrbf::Object;
using Nrbf::ObjectKind;
using Nrbf::PrimitiveType;
using Nrbf::Value;

template <class T>
using Outcome = Nrbf::Result<T>;

// The runtime's generic list types, exactly as its formatter names them.
constexpr std::string_view kZoneType =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kZoneArrayType =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]][]";
constexpr std::string_view kZoneListType =
    "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[System.Int32, mscorlib, "
    "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]], mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kVector3Type = "SerializableVector3";
constexpr std::string_view kVector2Type = "SerializableVector2";
constexpr std::int32_t kLibraryId = 2;

std::string Error(std::string_view text) { return "mesh data: " + std::string(text); }

// Reading --------------------------------------------------------------------------------------

class RecordReader {
public:
    RecordReader(const Document& document, std::size_t maxNumbers)
        : doc_(document), budget_(maxNumbers), vectorMembers_(document.ClassCount()) {}

    Outcome<MeshZonesData> Run();

private:
    bool Fail(std::string text) {
        if (error_.empty()) error_ = Error(text);
        return false;
    }
    bool Spend(std::size_t numbers) {
        if (numbers > budget_) return Fail("the record holds more numbers than the limit allows");
        budget_ -= numbers;
        return true;
    }
    // The array a value cites, or null (with the error set) when it cites something else.
    const Object* ArrayOf(const Value& value, std::string_view field);
    template <int N, class Vector>
    bool ReadVectors(const Value& value, std::string_view field, std::vector<Vector>& out);
    bool ReadInt32s(const Object& array, std::string_view field, std::size_t count, std::vector<std::int32_t>& out);
    bool ReadList(const Value& value, std::string_view field, const Object*& items, std::int32_t& size);
    bool ReadZones(const Value& value, std::vector<MeshZonesData::Zone>& out);

    const Document& doc_;
    std::size_t budget_;
    // Per class: positions of x, y, z (-1: missing), found once per class, not per vector.
    std::vector<std::optional<std::array<int, 3>>> vectorMembers_;
    std::string error_;
};

const Object* RecordReader::ArrayOf(const Value& value, std::string_view field) {
    if (value.IsObject()) {
        const Object& object = doc_.ObjectAt(value.object);
        if (object.kind == ObjectKind::Array && doc_.ArrayOf(object).IsOneDimensional()) return &object;
    }
    Fail(std::string(field) + " is not a one-dimensional array");
    return nullptr;
}

template <int N, class Vector>
bool RecordReader::ReadVectors(const Value& value, std::string_view field, std::vector<Vector>& out) {
    static constexpr std::array<std::string_view, 3> kNames = {"x", "y", "z"};
    const Object* array = ArrayOf(value, field);
    if (!array) return false;
    if (doc_.ArrayOf(*array).raw) return Fail(std::string(field) + " is not an array of vectors");
    const std::span<const Value> elements = doc_.ValuesOf(*array);
    if (!Spend(elements.size() * N)) return false;
    out.resize(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Named only on failure: building the text for every element cost more than reading it.
        const auto where = [&] { return std::string(field) + " element " + std::to_string(i); };
        if (elements[i].IsNull()) return Fail(where() + " is null");
        if (!elements[i].IsObject() || doc_.ObjectAt(elements[i].object).kind != ObjectKind::Class)
            return Fail(where() + " is not a vector");
        const Object& element = doc_.ObjectAt(elements[i].object);
        auto& members = vectorMembers_[element.info];
        if (!members) {
            const ClassInfo& info = doc_.ClassOf(element);
            members = std::array<int, 3>{info.MemberIndex("x"), info.MemberIndex("y"), info.MemberIndex("z")};
        }
        const std::span<const Value> values = doc_.ValuesOf(element);
        for (int axis = 0; axis < N; ++axis) {
            const int at = (*members)[static_cast<std::size_t>(axis)];
            if (at < 0) return Fail(where() + " has no member " + std::string(kNames[static_cast<std::size_t>(axis)]));
            const Value& component = values[static_cast<std::size_t>(at)];
            if (!component.Is(PrimitiveType::Single))
                return Fail(where() + " member " + std::string(kNames[static_cast<std::size_t>(axis)]) + " is not a float");
            out[i][axis] = component.AsSingle();
        }
    }
    return true;
}

bool RecordReader::ReadInt32s(const Object& array, std::string_view field, std::size_t count,
                              std::vector<std::int32_t>& out) {
    const ArrayInfo& info = doc_.ArrayOf(array);
    if (!info.raw || info.elementType.primitiveType != PrimitiveType::Int32)
        return Fail(std::string(field) + " is not an array of Int32");
    const std::span<const std::uint8_t> raw = doc_.RawOf(array);
    count = std::min<std::size_t>(count, info.elementCount);
    if (!Spend(count)) return false;
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = raw.data() + 4 * i;
        out[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    }
    return true;
}

bool RecordReader::ReadList(const Value& value, std::string_view field, const Object*& items, std::int32_t& size) {
    const Object* list = value.IsObject() ? &doc_.ObjectAt(value.object) : nullptr;
    if (!list || list->kind != ObjectKind::Class) return Fail(std::string(field) + " is not a list");
    const Value* itemsValue = doc_.FindMember(*list, "_items");
    const Value* sizeValue = doc_.FindMember(*list, "_size");
    if (!itemsValue || !sizeValue || !sizeValue->Is(PrimitiveType::Int32))
        return Fail(std::string(field) + " is not a list");
    size = sizeValue->AsInt32();
    if (size < 0) return Fail(std::string(field) + " has a negative size");
    items = ArrayOf(*itemsValue, std::string(field) + " items");
    if (!items) return false;
    if (static_cast<std::uint64_t>(size) > doc_.ArrayOf(*items).elementCount)
        return Fail(std::string(field) + " size " + std::to_string(size) + " is larger than its " +
                    std::to_string(doc_.ArrayOf(*items).elementCount) + " slots");
    return true;
}

bool RecordReader::ReadZones(const Value& value, std::vector<MeshZonesData::Zone>& out) {
    const Object* items = nullptr;
    std::int32_t size = 0;
    if (!ReadList(value, "zones", items, size)) return false;
    if (doc_.ArrayOf(*items).raw) return Fail("zones items are not lists");
    const std::span<const Value> slots = doc_.ValuesOf(*items);
    if (!Spend(static_cast<std::size_t>(size))) return false;
    out.resize(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (slots[i].IsNull()) continue;  // a null zone
        const std::string field = "zone " + std::to_string(i);
        const Object* zoneItems = nullptr;
        std::int32_t zoneSize = 0;
        if (!ReadList(slots[i], field, zoneItems, zoneSize)) return false;
        out[i].emplace();
        if (!ReadInt32s(*zoneItems, field, static_cast<std::size_t>(zoneSize), *out[i])) return false;
    }
    return true;
}

Outcome<MeshZonesData> RecordReader::Run() {
    if (!doc_.HasRoot()) return Outcome<MeshZonesData>::Failure(Error("the stream has no root object"));
    const Object& root = doc_.Root();
    if (root.kind != ObjectKind::Class) return Outcome<MeshZonesData>::Failure(Error("the root object is not a class"));
    // The class name counts without its namespace: files written by other pipelines use others.
    const std::string& name = doc_.ClassOf(root).name;
    const std::size_t dot = name.rfind('.');
    const std::string_view shortName = std::string_view(name).substr(dot == std::string::npos ? 0 : dot + 1);
    if (shortName != "MeshZonesData")
        return Outcome<MeshZonesData>::Failure(Error("the root object is a " + name + ", not a MeshZonesData"));

    const Value* fields[4] = {};
    static constexpr std::array<std::string_view, 4> kFields = {"vertices", "uv", "triangles", "zones"};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        fields[i] = doc_.FindMember(root, kFields[i]);
        if (!fields[i]) return Outcome<MeshZonesData>::Failure(Error("the record has no member " + std::string(kFields[i])));
    }

    MeshZonesData record;
    if (!fields[0]->IsNull() && !ReadVectors<3>(*fields[0], "vertices", record.vertices.emplace()))
        return Outcome<MeshZonesData>::Failure(error_);
    if (!fields[1]->IsNull() && !ReadVectors<2>(*fields[1], "uv", record.uv.emplace()))
        return Outcome<MeshZonesData>::Failure(error_);
    if (!fields[2]->IsNull()) {
        const Object* array = ArrayOf(*fields[2], "triangles");
        record.triangles.emplace();
        if (!array || !ReadInt32s(*array, "triangles", std::numeric_limits<std::size_t>::max(), *record.triangles))
            return Outcome<MeshZonesData>::Failure(error_);
    }
    if (!fields[3]->IsNull()) {
        record.zones.emplace();
        if (!ReadZones(*fields[3], *record.zones)) return Outcome<MeshZonesData>::Failure(error_);
    }
    return record;
}

// Writing --------------------------------------------------------------------------------------

// The capacity a runtime list reaches when filled by Add: none, then 4, doubling.
std::int32_t ListCapacity(std::size_t size) {
    if (size == 0) return 0;
    std::uint64_t capacity = 4;
    while (capacity < size) capacity *= 2;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(capacity, std::numeric_limits<std::int32_t>::max()));
}

ArrayInfo OneDimensional(ArrayRecord record, MemberType elementType, std::int32_t length) {
    ArrayInfo info;
    info.record = record;
    info.lengths = {length};
    info.elementType = std::move(elementType);
    info.elementCount = static_cast<std::uint64_t>(length);
    return info;
}

ClassInfo Describe(std::string_view name, std::optional<std::int32_t> library, std::vector<std::string> members,
                   std::vector<MemberType> types) {
    ClassInfo info;
    info.name = name;
    info.libraryId = library;
    info.memberNames = std::move(members);
    info.memberTypes = std::move(types);
    return info;
}

void PutInt32s(std::span<std::uint8_t> raw, std::span<const std::int32_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto bits = static_cast<std::uint32_t>(values[i]);
        for (std::size_t b = 0; b < 4; ++b) raw[4 * i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
}

bool FitsInt32(std::size_t size) { return size <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()); }

}  // namespace

Nrbf::Result<MeshZonesData> MeshZonesData::FromDocument(const Nrbf::Document& document, std::size_t maxNumbers) {
    return RecordReader(document, maxNumbers).Run();
}

Nrbf::Result<MeshZonesData> MeshZonesData::Read(std::span<const std::uint8_t> bytes, const Nrbf::ReadLimits& limits) {
    // Our own layout decodes in one pass; any other stream, and every damaged one, goes through
    // the object model, which also names what is wrong.
    if (auto direct = ReadMeshZonesDirect(bytes, limits)) return std::move(*direct);
    auto document = Nrbf::Reader(limits).Read(bytes);
    if (!document) return Outcome<MeshZonesData>::Failure(Error(document.Error()));
    return FromDocument(document.GetValue(), limits.maxRecordNumbers);
}

Nrbf::Result<MeshZonesData> MeshZonesData::ReadFile(const std::filesystem::path& path, const Nrbf::ReadLimits& limits) {
    auto bytes = Nrbf::Reader(limits).LoadFile(path);
    if (!bytes) return Outcome<MeshZonesData>::Failure(Error(bytes.Error()));
    return Read(bytes.GetValue(), limits);
}

Nrbf::Result<Nrbf::Document> MeshZonesData::ToDocument() const {
    using Nrbf::BinaryType;
    const bool fits = (!vertices || FitsInt32(vertices->size())) && (!uv || FitsInt32(uv->size())) &&
                      (!triangles || FitsInt32(triangles->size())) && (!zones || FitsInt32(zones->size())) &&
                      (!zones || std::all_of(zones->begin(), zones->end(), [](const Zone& zone) {
                           return !zone || FitsInt32(zone->size());
                       }));
    if (!fits) return Outcome<Document>::Failure(Error("an array is too long to be written"));

    Document doc;
    // Ids only need to be unique here: the writer numbers objects afresh.
    std::int32_t nextId = 1;
    doc.AddLibrary(kLibraryId, std::string(kLibraryName));
    const MemberType single = MemberType::Primitive(PrimitiveType::Single);
    const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
    const std::uint32_t rootClass = doc.AddClass(Describe(
        kClassName, kLibraryId, {"vertices", "uv", "triangles", "zones"},
        {MemberType::Class(std::string(kVector3Type) + "[]", kLibraryId),
         MemberType::Class(std::string(kVector2Type) + "[]", kLibraryId), MemberType::PrimitiveArray(PrimitiveType::Int32),
         MemberType::SystemClass(std::string(kZoneListType))}));
    const std::uint32_t vector3Class = doc.AddClass(Describe(kVector3Type, kLibraryId, {"x", "y", "z"}, {single, single, single}));
    const std::uint32_t vector2Class = doc.AddClass(Describe(kVector2Type, kLibraryId, {"x", "y"}, {single, single}));
    const std::uint32_t zoneListClass = doc.AddClass(Describe(kZoneListType, std::nullopt, {"_items", "_size", "_version"},
                                                              {MemberType::SystemClass(std::string(kZoneArrayType)), int32, int32}));
    const std::uint32_t zoneClass = doc.AddClass(Describe(kZoneType, std::nullopt, {"_items", "_size", "_version"},
                                                          {MemberType::PrimitiveArray(PrimitiveType::Int32), int32, int32}));

    const std::uint32_t root = doc.AddClassObject(nextId++, rootClass, false);
    doc.SetRoot(root);

    auto vectorArray = [&](std::string_view type, std::size_t count) {
        return doc.AddArray(nextId++,
                            OneDimensional(ArrayRecord::Binary, MemberType::Class(std::string(type), kLibraryId),
                                           static_cast<std::int32_t>(count)),
                            false);
    };
    if (vertices) {
        const std::uint32_t array = vectorArray(kVector3Type, vertices->size());
        for (std::size_t i = 0; i < vertices->size(); ++i) {
            const Vector3& v = (*vertices)[i];
            const std::uint32_t element = doc.AddClassObject(nextId++, vector3Class, true);
            const std::span<Value> members = doc.MutableValues(element);
            members[0] = Value::Single(v.x);
            members[1] = Value::Single(v.y);
            members[2] = Value::Single(v.z);
            doc.MutableValues(array)[i] = Value::ObjectAt(element);
        }
        doc.MutableValues(root)[0] = Value::ObjectAt(array);
    }
    if (uv) {
        const std::uint32_t array = vectorArray(kVector2Type, uv->size());
        for (std::size_t i = 0; i < uv->size(); ++i) {
            const std::uint32_t element = doc.AddClassObject(nextId++, vector2Class, true);
            const std::span<Value> members = doc.MutableValues(element);
            members[0] = Value::Single((*uv)[i].x);
            members[1] = Value::Single((*uv)[i].y);
            doc.MutableValues(array)[i] = Value::ObjectAt(element);
        }
        doc.MutableValues(root)[1] = Value::ObjectAt(array);
    }
    auto intArray = [&](std::span<const std::int32_t> values, std::int32_t length) {
        const std::uint32_t array = doc.AddArray(nextId++, OneDimensional(ArrayRecord::SinglePrimitive, int32, length), false);
        PutInt32s(doc.MutableRaw(array), values);
        return array;
    };
    if (triangles) doc.MutableValues(root)[2] = Value::ObjectAt(intArray(*triangles, static_cast<std::int32_t>(triangles->size())));
    if (zones) {
        const std::int32_t size = static_cast<std::int32_t>(zones->size());
        const std::uint32_t list = doc.AddClassObject(nextId++, zoneListClass, false);
        const std::uint32_t items = doc.AddArray(
            nextId++, OneDimensional(ArrayRecord::Binary, MemberType::SystemClass(std::string(kZoneType)), ListCapacity(zones->size())),
            false);
        {
            const std::span<Value> members = doc.MutableValues(list);
            members[0] = Value::ObjectAt(items);
            members[1] = Value::Int32(size);
            members[2] = Value::Int32(size);  // one modification per Add
        }
        // Lists created empty all hold the runtime's one zero-length array.
        std::optional<std::uint32_t> emptyArray;
        for (std::size_t i = 0; i < zones->size(); ++i) {
            const Zone& zone = (*zones)[i];
            if (!zone) continue;
            const std::uint32_t zoneList = doc.AddClassObject(nextId++, zoneClass, false);
            std::uint32_t zoneItems = 0;
            if (zone->empty()) {
                if (!emptyArray) emptyArray = intArray({}, 0);
                zoneItems = *emptyArray;
            } else {
                zoneItems = intArray(*zone, ListCapacity(zone->size()));
            }
            const std::span<Value> members = doc.MutableValues(zoneList);
            const auto zoneSize = static_cast<std::int32_t>(zone->size());
            members[0] = Value::ObjectAt(zoneItems);
            members[1] = Value::Int32(zoneSize);
            members[2] = Value::Int32(zoneSize);
            doc.MutableValues(items)[i] = Value::ObjectAt(zoneList);
        }
        doc.MutableValues(root)[3] = Value::ObjectAt(list);
    }
    return doc;
}

Nrbf::Result<std::vector<std::uint8_t>> MeshZonesData::Write() const {
    auto document = ToDocument();
    if (!document) return Outcome<std::vector<std::uint8_t>>::Failure(document.Error());
    auto bytes = Nrbf::Writer::Write(document.GetValue());
    if (!bytes) return Outcome<std::vector<std::uint8_t>>::Failure(Error(bytes.Error()));
    return bytes;
}

// Dump -----------------------------------------------------------------------------------------

std::string MeshZonesData::Dump() const {
    auto count = [](const auto& field) { return field ? std::to_string(field->size()) : std::string("null"); };
    std::string text = "MeshZonesData\n";
    text += "counts vertices=" + count(vertices) + " uv=" + count(uv) + " triangles=" + count(triangles) +
            " zones=" + count(zones) + "\n";
    text += "vertices " + count(vertices) + "\n";
    if (vertices)
        for (const Vector3& v : *vertices)
            text += Nrbf::FloatText(v.x) + " " + Nrbf::FloatText(v.y) + " " + Nrbf::FloatText(v.z) + "\n";
    text += "uv " + count(uv) + "\n";
    if (uv)
        for (const Vector2& v : *uv) text += Nrbf::FloatText(v.x) + " " + Nrbf::FloatText(v.y) + "\n";
    text += "triangles " + count(triangles) + "\n";
    if (triangles) {
        for (std::size_t i = 0; i < triangles->size(); ++i) {
            text += std::to_string((*triangles)[i]);
            text += (i % 3 == 2 || i + 1 == triangles->size()) ? "\n" : " ";
        }
    }
    text += "zones " + count(zones) + "\n";
    if (zones) {
        for (std::size_t i = 0; i < zones->size(); ++i) {
            const Zone& zone = (*zones)[i];
            text += "zone " + std::to_string(i);
            if (!zone) {
                text += " null\n";
                continue;
            }
            text += " count " + std::to_string(zone->size()) + ":";
            for (const std::int32_t index : *zone) text += " " + std::to_string(index);
            text += "\n";
        }
    }
    return text;
}

}  // namespace Engine
