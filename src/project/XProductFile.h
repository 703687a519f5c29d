#pragma once
// The product description files (prebuilt configurations): the records as the file holds them,
// with null kept apart from empty so that a file read and written again says the same, and the
// product hierarchies they build (ProductGeneration.cpp).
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

namespace Engine {
class SceneObject;
}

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

    std::string GetReference() const { return reference.value_or(std::string()); }
    std::string GetGamme() const { return gamme.value_or(std::string()); }
    std::string GetModele() const { return modele.value_or(std::string()); }
    std::string GetElementType() const { return type.value_or(std::string()); }
    // A root named modele + "_" + type at the origin, with the elements below it. An element
    // whose template loads nothing, or whose template path leaves the resources, is skipped with
    // a warning (its children with it); the others are built.
    Engine::SceneObject* Generate() const;
    // The same, the root named after the model only; the root is left in the scene.
    static void Generate(const StaticProduct& sp);
    static void GenerateStaticComponentHierarchy(Engine::SceneObject* parent, const std::vector<StaticProductComponent>& spcList);
    // None when the element cannot be made.
    static Engine::SceneObject* CreateDescribedElementWithParent(const StaticProductComponent& spc, Engine::SceneObject* parent);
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

    // The values of "$reference", "$gamme", "$model" and "$type" in strings.
    std::string GetReference() const { return StringValue("$reference"); }
    std::string GetGamme() const { return StringValue("$gamme"); }
    std::string GetModele() const { return StringValue("$model"); }
    std::string GetElementType() const { return StringValue("$type"); }
    // An empty root named GetModele() + "_Configuration.DynamicProduct" at the origin.
    Engine::SceneObject* Generate() const;
    void GenerateProduct(Engine::SceneObject* /*parent*/) const {}

private:
    std::string StringValue(const std::string& id) const;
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

    // Builds the product: the static description's root and elements, named `name`, with a
    // Product holding the dynamic description's bags, templates and domains. A description of
    // type Dynamic builds no elements and gives none, with a warning.
    Engine::SceneObject* Generate() const;

    // A stored template path as a resource path: cut at its first template-file extension
    // (".prefab", ".fbx", or a glTF one) and with "\\" read as "/"; none when the path would leave
    // the resources (absolute, a drive, "." or ".." parts, control characters).
    static std::optional<std::string> TemplateResourcePath(std::string_view storedPath);
    // An instantiated copy's name without the marks copies get: cut at the first of "(Clone)",
    // "(Instance)", " Instance", "(Unique)" (the name as it is when nothing is left).
    static std::string CutInstanceMarks(const std::string& name);
};

struct XProduct::ReadResult {
    std::optional<XProduct> product;
    std::string error;
};

}  // namespace Configuration
