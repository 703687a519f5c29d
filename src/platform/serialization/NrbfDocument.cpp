#include "platform/serialization/NrbfDocument.h"

namespace Engine::Nrbf {

const Value* Document::FindMember(const Object& object, std::string_view name) const {
    if (object.kind != ObjectKind::Class) return nullptr;
    const int index = classes_[object.info].MemberIndex(name);
    if (index < 0 || static_cast<std::uint32_t>(index) >= object.valueCount) return nullptr;
    return &values_[object.firstValue + static_cast<std::uint32_t>(index)];
}

std::span<const std::uint8_t> Document::RawOf(const Object& object) const {
    if (object.kind != ObjectKind::Array) return {};
    const ArrayInfo& array = arrays_[object.info];
    if (!array.raw) return {};
    const std::size_t size = static_cast<std::size_t>(array.elementCount) * FixedPrimitiveSize(array.elementType.primitiveType);
    return {raw_.data() + array.rawOffset, size};
}

const Library* Document::FindLibrary(std::int32_t id) const {
    for (const Library& library : libraries_)
        if (library.id == id) return &library;
    return nullptr;
}

void Document::Reserve(std::size_t objects, std::size_t values, std::size_t rawBytes) {
    objects_.reserve(objects);
    values_.reserve(values);
    raw_.reserve(rawBytes);
}

void Document::AddLibrary(std::int32_t id, std::string name) { libraries_.push_back({id, std::move(name)}); }

std::uint32_t Document::AddClass(ClassInfo info) {
    classes_.push_back(std::move(info));
    return static_cast<std::uint32_t>(classes_.size() - 1);
}

std::uint32_t Document::AddObject(Object object) {
    const auto index = static_cast<std::uint32_t>(objects_.size());
    objects_.push_back(object);
    ids_.Insert(object.id, index);
    return index;
}

std::uint32_t Document::AddClassObject(std::int32_t id, std::uint32_t classIndex, bool inlineDefined) {
    Object object;
    object.kind = ObjectKind::Class;
    object.inlineDefined = inlineDefined;
    object.id = id;
    object.info = classIndex;
    object.firstValue = static_cast<std::uint32_t>(values_.size());
    object.valueCount = static_cast<std::uint32_t>(classes_[classIndex].memberNames.size());
    values_.resize(values_.size() + object.valueCount);
    return AddObject(object);
}

std::uint32_t Document::AddString(std::int32_t id, std::string_view text, bool inlineDefined) {
    Object object;
    object.kind = ObjectKind::String;
    object.inlineDefined = inlineDefined;
    object.id = id;
    object.info = AddText(text);
    object.firstValue = static_cast<std::uint32_t>(values_.size());
    return AddObject(object);
}

std::uint32_t Document::AddArray(std::int32_t id, ArrayInfo info, bool inlineDefined) {
    Object object;
    object.kind = ObjectKind::Array;
    object.inlineDefined = inlineDefined;
    object.id = id;
    object.firstValue = static_cast<std::uint32_t>(values_.size());
    const std::size_t elementSize = info.elementType.binaryType == BinaryType::Primitive
                                        ? FixedPrimitiveSize(info.elementType.primitiveType)
                                        : 0;
    info.raw = elementSize != 0;
    if (info.raw) {
        info.rawOffset = raw_.size();
        raw_.resize(raw_.size() + static_cast<std::size_t>(info.elementCount) * elementSize);
    } else {
        object.valueCount = static_cast<std::uint32_t>(info.elementCount);
        values_.resize(values_.size() + object.valueCount);
    }
    object.info = static_cast<std::uint32_t>(arrays_.size());
    arrays_.push_back(std::move(info));
    return AddObject(object);
}

std::uint32_t Document::AddText(std::string_view text) {
    texts_.emplace_back(textPool_.size(), text.size());
    textPool_.append(text);
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

std::span<Value> Document::MutableValues(std::uint32_t objectIndex) {
    const Object& object = objects_[objectIndex];
    return {values_.data() + object.firstValue, object.valueCount};
}

std::span<std::uint8_t> Document::MutableRaw(std::uint32_t objectIndex) {
    const Object& object = objects_[objectIndex];
    if (object.kind != ObjectKind::Array || !arrays_[object.info].raw) return {};
    const ArrayInfo& array = arrays_[object.info];
    const std::size_t size = static_cast<std::size_t>(array.elementCount) * FixedPrimitiveSize(array.elementType.primitiveType);
    return {raw_.data() + array.rawOffset, size};
}

}  // namespace Engine::Nrbf
