#pragma once
// The product description files (prebuilt configurations): the records as the file holds them,
// with null kept apart from empty so that a file read and written again says the same. Building a
// product from a description is the product folder's business; these are the values only.
//
// Defaults as the records are made: a description without <staticDescription> still has an
// empty static part, the dynamic part's ints, floats, strings and templates bags start with empty
// arrays while editorTools and domains start as none, and a bag present in the file (even
// "<ints />") starts with no arrays at all. A record item marked xsi:nil in a list reads as a
// record with its defaults.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/ZoneOffsetData.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "project/SerializableStringArrays.h"

namespace Configuration {

using Configurator::NullableText;
using Configurator::NullableTextArray;
using Configurator::SerializableStringArrays;

enum class DescriptionType { Static = 0, Dynamic = 1 };

struct StaticProductComponent {
    NullableText name;
    NullableText id;
    NullableText templatePath;  // <template>
    Engine::Vector3 position{0.0f, 0.0f, 0.0f};
    Engine::Vector3 scale{0.0f, 0.0f, 0.0f};
    Engine::Quaternion orientation{0.0f, 0.0f, 0.0f, 0.0f};
    std::optional<std::vector<ZoneOffsetData>> zonePositions = std::vector<ZoneOffsetData>{};
    NullableText mapType;
    std::optional<std::vector<StaticProductComponent>> childComponents = std::vector<StaticProductComponent>{};
};

struct StaticProduct {
    NullableText gamme;
    NullableText modele;
    NullableText type;
    NullableText reference;
    std::optional<std::vector<StaticProductComponent>> components = std::vector<StaticProductComponent>{};
};

struct SerializableIntArrays {
    NullableTextArray idList;
    std::optional<std::vector<std::int32_t>> valuesList;
};

struct SerializableFloatArrays {
    NullableTextArray idList;
    std::optional<std::vector<float>> valuesList;
};

struct SerializableDomainRecord {
    NullableText reference;
    std::optional<SerializableStringArrays> contourElements;
};

struct SerializableDomainsRecord {
    std::optional<std::vector<SerializableDomainRecord>> list;
};

struct DynamicProduct {
    std::optional<SerializableIntArrays> ints = SerializableIntArrays{std::vector<NullableText>{}, std::vector<std::int32_t>{}};
    std::optional<SerializableFloatArrays> floats = SerializableFloatArrays{std::vector<NullableText>{}, std::vector<float>{}};
    std::optional<SerializableStringArrays> strings = SerializableStringArrays{std::vector<NullableText>{}, std::vector<NullableText>{}};
    std::optional<SerializableStringArrays> templates = SerializableStringArrays{std::vector<NullableText>{}, std::vector<NullableText>{}};
    std::optional<SerializableIntArrays> editorTools;
    std::optional<SerializableDomainsRecord> domains;
};

struct XProduct {
    static constexpr std::string_view kRootName = "XProduct";

    NullableText name;
    DescriptionType type = DescriptionType::Static;
    std::optional<StaticProduct> staticDescription = StaticProduct{};
    std::optional<DynamicProduct> dynamicDescription = DynamicProduct{};

    std::string ToText() const;
    // Through a temporary file that replaces `path` only once complete; false with `error` set.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    struct ReadResult;
    // None with an empty error when the document holds another record.
    static ReadResult LoadFromText(std::string_view text);
    static ReadResult Load(const std::string& path);

    std::string Dump() const;
};

struct XProduct::ReadResult {
    std::optional<XProduct> product;
    std::string error;
};

}  // namespace Configuration
