// The product hierarchies built from product descriptions.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/SerializableDomains.h"
#include "geometry/ShapeTools.h"
#include "params/IntParameters.h"
#include "params/FloatParameters.h"
#include "params/SerializableFloatParameters.h"
#include "params/SerializableIntParameters.h"
#include "params/SerializableStringParameters.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "product/ConfigurationHelper.h"
#include "product/ElementHelper.h"
#include "product/ElementProperties.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"
#include "project/XProductFile.h"

namespace Configuration {

using Engine::SceneObject;

namespace {

// The template-file extensions a stored path may carry: those of the other runtime's files, and
// our own.
constexpr std::array<std::string_view, 4> kStoredExtensions = {".prefab", ".fbx", TemplateLoader::kExtension,
                                                              TemplateLoader::kBinaryExtension};

// Lowercases byte by byte, so the result has the length of the input and an offset found in it is
// valid in the original text too. The cast to unsigned char is needed because std::tolower is
// undefined for negative char values, which the bytes of accented letters can be.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Turns a nullable array into plain strings. A null array gives an empty list, and a null item
// gives "" instead of being dropped, so that index i still pairs with index i of the parallel
// list.
std::vector<std::string> Texts(const NullableTextArray& array) {
    std::vector<std::string> texts;
    if (array)
        for (const NullableText& text : *array) texts.push_back(text.value_or(std::string()));
    return texts;
}

// An absent bag leaves both lists empty, and an absent list inside a bag counts as empty too. The
// two lists are handed over as read; their lengths are not compared here.
Quorvel::DynamicParameters::IntParameters IntBag(const std::optional<SerializableIntArrays>& arrays) {
    Quorvel::DynamicParameters::SerializableIntParameters stored;
    if (arrays) {
        stored.idList = Texts(arrays->idList);
        stored.valuesList = arrays->valuesList.value_or(std::vector<std::int32_t>{});
    }
    return stored.ConvertToStandardClass();
}

Quorvel::DynamicParameters::FloatParameters FloatBag(const std::optional<SerializableFloatArrays>& arrays) {
    Quorvel::DynamicParameters::SerializableFloatParameters stored;
    if (arrays) {
        stored.idList = Texts(arrays->idList);
        stored.valuesList = arrays->valuesList.value_or(std::vector<float>{});
    }
    return stored.ConvertToStandardClass();
}

Quorvel::DynamicParameters::StringParameters StringBag(const std::optional<SerializableStringArrays>& arrays) {
    Quorvel::DynamicParameters::SerializableStringParameters stored;
    if (arrays) {
        stored.idList = Texts(arrays->idList);
        stored.valuesList = Texts(arrays->valuesList);
    }
    return stored.ConvertToStandardClass();
}

// Copies the nullable record into the plain type field by field. A domain without contour elements
// is still added, with empty lists, so the number and order of the domains are kept.
Domains DomainsOf(const SerializableDomainsRecord& record) {
    SerializableDomains stored;
    if (record.list)
        for (const SerializableDomainRecord& domain : *record.list) {
            SerializableDomain entry;
            entry.reference = domain.reference.value_or(std::string());
            if (domain.contourElements) {
                entry.contourElements.idList = Texts(domain.contourElements->idList);
                entry.contourElements.valuesList = Texts(domain.contourElements->valuesList);
            }
            stored.list.push_back(std::move(entry));
        }
    return stored.ConvertToStandardClass();
}

SceneObject* NewRoot(const std::string& name) {
    SceneObject* root = Engine::CreateObject(name);
    root->SetLocalPosition(Engine::Vector3::zero());
    root->SetLocalRotation(Engine::Quaternion::Identity());
    root->SetLocalScale(Engine::Vector3::one());
    return root;
}

}  // namespace

// Reduces a stored path to the resource path given to TemplateLoader::Instantiate, or nullopt when
// it is refused. "Doors\Oak.PREFAB" becomes "Doors/Oak": the extension is found without regard to
// case and cut, then backslashes become slashes. "/Doors", "Doors//Oak", "../Oak" and "C:/Oak" are
// refused.
std::optional<std::string> XProduct::TemplateResourcePath(std::string_view storedPath) {
    std::string path(storedPath);
    const std::string lower = Lower(path);
    std::size_t cut = std::string::npos;
    // The earliest extension anywhere in the path wins, and everything from there on is dropped:
    // "Oak.fbx.prefab" gives "Oak". npos is the largest size_t, so an extension that is not found
    // never lowers the minimum.
    for (std::string_view extension : kStoredExtensions) cut = std::min(cut, lower.find(extension));
    if (cut != std::string::npos) path.resize(cut);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() == '/') return std::nullopt;
    std::size_t start = 0;
    // The <= lets the loop run once more when the path ends in a slash: for "Doors/" start becomes
    // 6, the size, the last part is empty and the path is refused. For "Doors/Oak" the last part
    // ends at 9 and start becomes 10, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = std::string_view(path).substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        start = end + 1;
    }
    // A drive prefix such as "C:" has no leading slash and passes the checks above, so the colon
    // is refused here.
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':') return std::nullopt;
    return path;
}

// Returns the first non-empty piece of the name between instance marks. "Door(Clone)" gives
// "Door"; in "(Clone)Door" the mark at 0 leaves no piece before it, so start moves to 7 and the
// rest, "Door", is returned. A name made of marks alone comes back unchanged.
std::string XProduct::CutInstanceMarks(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kMarks = {"(Clone)", "(Instance)", " Instance", "(Unique)"};
    std::size_t start = 0;
    while (start < name.size()) {
        // The next mark from here; the piece before it is the name when it is not empty.
        std::size_t next = std::string::npos, length = 0;
        for (std::string_view mark : kMarks)
            if (const std::size_t at = name.find(mark, start); at < next) {
                next = at;
                length = mark.size();
            }
        if (next == std::string::npos) return name.substr(start);
        if (next > start) return name.substr(start, next - start);
        start = next + length;
    }
    return name;
}

// Makes one element under the parent, without its children: an empty object named after the
// component when no template path is stored, otherwise an instance of the template. Returns null,
// after a warning, when the path is refused or no template is found, so callers must check the
// result.
SceneObject* StaticProduct::CreateDescribedElementWithParent(const StaticProductComponent& spc, SceneObject* parent) {
    SceneObject* object = nullptr;
    const std::string stored = spc.templatePath.value_or(std::string());
    if (stored.empty()) {
        object = Engine::CreateObject(spc.name.value_or(std::string()), parent);
    } else {
        const auto path = XProduct::TemplateResourcePath(stored);
        if (!path) {
            Engine::Log::Warning("XProduct - element " + spc.name.value_or(std::string()) + " skipped: its template path \"" + stored +
                                 "\" leaves the resources");
            return nullptr;
        }
        object = TemplateLoader::Instantiate(*path, parent);
        if (!object) {
            Engine::Log::Warning("XProduct - element " + spc.name.value_or(std::string()) + " skipped: no template at " + *path);
            return nullptr;
        }
        // The marks must go before the "R#" test below, which reads the object's name.
        object->name = XProduct::CutInstanceMarks(object->name);
    }
    object->SetLocalPosition(spc.position);
    object->SetLocalRotation(spc.orientation);
    object->SetLocalScale(spc.scale);
    if (const std::string id = spc.id.value_or(std::string()); !id.empty())
        object->AddComponent<ElementHelper>()->productComponentID = id;
    // The prefix is looked for on the object's name, but the id stored is the component's name;
    // for a template instance the two can differ.
    if (object->name.starts_with("R#")) object->AddComponent<ConfigurationHelper>()->id = spc.name.value_or(std::string());
    if (spc.zonePositions && !spc.zonePositions->empty()) {
        // Kept on the element for the domain limits, and applied to its mesh.
        for (const ZoneOffsetData& zone : *spc.zonePositions) ElementProperties::SetZoneOffsetData(object, zone.zoneID, zone.offset);
        Quorvel::Tools::MeshModifiers::ShapeTools::RequestMeshModification(object, *spc.zonePositions);
    }
    return object;
}

// Walks the description depth first. An element that could not be made is skipped with its whole
// subtree, since its children would have no object to hang from, while its siblings are still
// built.
void StaticProduct::GenerateStaticComponentHierarchy(SceneObject* parent, const std::vector<StaticProductComponent>& spcList) {
    for (const StaticProductComponent& component : spcList) {
        SceneObject* object = CreateDescribedElementWithParent(component, parent);
        if (!object) continue;
        object->AddComponent<Engine::MeshCollider>();
        if (component.childComponents && !component.childComponents->empty())
            GenerateStaticComponentHierarchy(object, *component.childComponents);
    }
}

SceneObject* StaticProduct::Generate() const {
    SceneObject* root = NewRoot(GetModele() + "_" + GetElementType());
    if (components) GenerateStaticComponentHierarchy(root, *components);
    return root;
}

// Builds the same elements as the const overload, but names the root by the model alone and does
// not hand it back to the caller.
void StaticProduct::Generate(const StaticProduct& sp) {
    SceneObject* root = NewRoot(sp.GetModele());
    if (sp.components) GenerateStaticComponentHierarchy(root, *sp.components);
}

// Converts the whole string bag again on each call.
std::string DynamicProduct::StringValue(const std::string& id) const { return StringBag(strings).GetByID(id); }

SceneObject* DynamicProduct::Generate() const { return NewRoot(GetModele() + "_Configuration.DynamicProduct"); }

// Builds the static hierarchy, then the Product component with its parameter bags, then the
// templates and domains. Only a Static description builds anything; another type returns null. A
// missing static or dynamic part is replaced by an empty one, so the result can be a root without
// elements.
SceneObject* XProduct::Generate() const {
    const std::string productName = name.value_or(std::string());
    if (type != DescriptionType::Static) {
        Engine::Log::Warning("XProduct - " + productName + ": a Dynamic description builds no product");
        return nullptr;
    }
    const StaticProduct description = staticDescription.value_or(StaticProduct{});
    const DynamicProduct bags = dynamicDescription.value_or(DynamicProduct{});
    // Built while inactive, so that the element components start with the whole product there.
    SceneObject* root = NewRoot(description.GetModele() + "_" + description.GetElementType());
    root->SetActive(false);
    if (description.components) StaticProduct::GenerateStaticComponentHierarchy(root, *description.components);
    root->name = productName;
    Product* product = root->GetComponent<Product>();
    if (!product) product = root->AddComponent<Product>();
    product->parameters.ints = IntBag(bags.ints);
    product->parameters.floats = FloatBag(bags.floats);
    product->parameters.strings = StringBag(bags.strings);
    product->editorTools = IntBag(bags.editorTools);
    // Collected before any template is instantiated below the root, so that helpers inside the
    // templates cannot be taken for elements of the product.
    const std::vector<ElementHelper*> helpers = root->GetComponentsInChildren<ElementHelper>(true);
    // The template objects wait, inactive, below the product.
    SceneObject* templates = nullptr;
    const Quorvel::DynamicParameters::StringParameters templateList = StringBag(bags.templates);
    // Ids and paths pair by index. The loop stops at the shorter list, so an id without a path is
    // ignored.
    for (std::size_t i = 0; i < templateList.idList.size() && i < templateList.valuesList.size(); ++i) {
        const std::string& id = templateList.idList[i];
        SceneObject* loaded = nullptr;
        if (const auto path = TemplateResourcePath(templateList.valuesList[i])) {
            // The holder is made at the first acceptable path, so a product without one gets no
            // "Templates" child.
            if (!templates) {
                templates = Engine::CreateObject("Templates", root);
                templates->SetActive(false);
            }
            loaded = TemplateLoader::Instantiate(*path, templates);
        }
        if (!loaded) Engine::Log::Warning("XProduct - template " + id + " not loaded: " + templateList.valuesList[i]);
        // Register is called for a failed load as well, then with null.
        product->parameters.templates.Register(id, loaded);
        // Links the id to the first element that carries it; later elements with the same id are
        // left out. This happens whether or not the template loaded.
        for (ElementHelper* helper : helpers)
            if (helper->productComponentID == id) {
                product->parameters.objects.Register(id, helper->GetObject());
                break;
            }
    }
    if (bags.domains) product->domains = DomainsOf(*bags.domains);
    // Must stay last: activated earlier, the components would start before the parameters,
    // templates and domains are filled in.
    root->SetActive(true);
    return root;
}

}  // namespace Configuration
