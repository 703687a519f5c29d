#pragma once
// What a binary object stream holds, as a small object model: libraries, class descriptions,
// objects (class instances, strings, arrays) and their values, with references already turned
// into object indices. Primitive arrays stay as their bytes, so reading them costs no allocation
// per element. The reader fills a document; record conversions build one for the writer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/serialization/NrbfArrayInfo.h"
#include "platform/serialization/NrbfClassInfo.h"
#include "platform/serialization/NrbfIdTable.h"
#include "platform/serialization/NrbfObject.h"
#include "platform/serialization/NrbfValue.h"

namespace Engine::Nrbf {

struct Library {
    std::int32_t id = 0;
    std::string name;
};

class Document {
public:
    bool HasRoot() const { return root_.has_value(); }
    std::uint32_t RootIndex() const { return *root_; }  // requires HasRoot()
    const Object& Root() const { return objects_[*root_]; }

    std::size_t ObjectCount() const { return objects_.size(); }
    const Object& ObjectAt(std::uint32_t index) const { return objects_[index]; }
    std::optional<std::uint32_t> FindObject(std::int32_t id) const { return ids_.Find(id); }

    std::size_t ClassCount() const { return classes_.size(); }
    const ClassInfo& ClassAt(std::uint32_t index) const { return classes_[index]; }
    // Require the object's kind to match.
    const ClassInfo& ClassOf(const Object& object) const { return classes_[object.info]; }
    const ArrayInfo& ArrayOf(const Object& object) const { return arrays_[object.info]; }
    std::string_view TextOf(const Object& object) const { return TextAt(object.info); }
    // Requires value.Is(PrimitiveType::Decimal).
    std::string_view DecimalText(const Value& value) const { return TextAt(static_cast<std::uint32_t>(value.bits)); }

    // Members of a class object, elements of an array not kept raw; empty for the rest.
    std::span<const Value> ValuesOf(const Object& object) const {
        return {values_.data() + object.firstValue, object.valueCount};
    }
    // The value of the member called `name`, or null when the class has no such member.
    const Value* FindMember(const Object& object, std::string_view name) const;
    // The element bytes of a raw primitive array; empty for everything else.
    std::span<const std::uint8_t> RawOf(const Object& object) const;

    const std::vector<Library>& Libraries() const { return libraries_; }
    const Library* FindLibrary(std::int32_t id) const;

    std::size_t ValueCount() const { return values_.size(); }

    // Building. Object ids must be unique (FindObject) and so must library ids (FindLibrary).
    // Room for about this many objects, values and raw bytes, so that the tables grow once
    // instead of being copied at every doubling.
    void Reserve(std::size_t objects, std::size_t values, std::size_t rawBytes);
    void AddLibrary(std::int32_t id, std::string name);
    std::uint32_t AddClass(ClassInfo info);
    // New members and elements are nulls until filled through MutableValues; the elements of an
    // array of fixed-size primitives are zero bytes, filled through MutableRaw.
    std::uint32_t AddClassObject(std::int32_t id, std::uint32_t classIndex, bool inlineDefined);
    std::uint32_t AddString(std::int32_t id, std::string_view text, bool inlineDefined);
    std::uint32_t AddArray(std::int32_t id, ArrayInfo info, bool inlineDefined);
    // A text for a Decimal value; returns the index to put in the value's bits.
    std::uint32_t AddText(std::string_view text);
    std::span<Value> MutableValues(std::uint32_t objectIndex);
    std::span<std::uint8_t> MutableRaw(std::uint32_t objectIndex);
    void SetRoot(std::uint32_t objectIndex) { root_ = objectIndex; }

private:
    std::string_view TextAt(std::uint32_t index) const {
        return std::string_view(textPool_).substr(texts_[index].first, texts_[index].second);
    }
    std::uint32_t AddObject(Object object);

    std::vector<Library> libraries_;
    std::vector<ClassInfo> classes_;
    std::vector<ArrayInfo> arrays_;
    std::vector<Object> objects_;
    std::vector<Value> values_;
    std::vector<std::uint8_t> raw_;
    std::string textPool_;
    std::vector<std::pair<std::size_t, std::size_t>> texts_;  // offset and length in textPool_
    IdTable ids_;
    std::optional<std::uint32_t> root_;
};

}  // namespace Engine::Nrbf
