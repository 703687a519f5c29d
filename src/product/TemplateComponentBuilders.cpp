#include "product/TemplateComponentBuilders.h"

#include <utility>

#include "geometry/Assembly.h"
#include "platform/animation/Animator.h"
#include "product/ElementAnimation.h"
#include "platform/core/ComponentKinds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "product/ConfigurationHelper.h"
#include "product/DefaultFinish.h"
#include "product/ElementHelper.h"
#include "product/ElementProperties.h"
#include "product/OpenworkHandler.h"
#include "product/Product.h"
#include "product/TemplateJson.h"

namespace Configuration {

namespace {

using Engine::SceneObject;
using nlohmann::json;
using namespace TemplateJson;

// A path field resolved from the component's object; none when the field is missing or empty.
SceneObject* PathField(SceneObject& object, const json& entry, const char* key) {
    const std::string path = Text(entry, key);
    if (path.empty()) return nullptr;
    std::string error;
    SceneObject* found = TemplateComponentBuilders::ResolvePath(object, path, error);
    if (!found) throw FormatError(std::string("\"") + key + "\": " + error);
    return found;
}

bool BuildProduct(SceneObject& object, const json& entry) {
    auto* product = object.AddComponent<Product>();
    product->type = Text(entry, "type");
    product->gamme = Text(entry, "gamme");
    product->modele = Text(entry, "modele");
    product->reference = Text(entry, "reference");
    product->largeur = Number(entry, "largeur", 0.0f);
    product->hauteur = Number(entry, "hauteur", 0.0f);
    product->ecartMurPivot = Number(entry, "ecartMurPivot", 0.0f);
    product->espaceCentralBattue = Number(entry, "espaceCentralBattue", 0.0f);
    product->talonDuBas = Number(entry, "talonDuBas", 0.0f);
    product->talonDuHaut = Number(entry, "talonDuHaut", 0.0f);

    DynamicParameters& bags = product->parameters;
    for (const auto& [id, value] : Pairs(entry, "strings")) {
        if (!value->is_string()) throw FormatError("the string setting \"" + id + "\" is not a text");
        bags.strings.Register(id, value->get<std::string>());
    }
    for (const auto& [id, value] : Pairs(entry, "floats")) {
        if (!value->is_number()) throw FormatError("the float setting \"" + id + "\" is not a number");
        bags.floats.Register(id, value->get<float>());
    }
    for (const auto& [id, value] : Pairs(entry, "ints")) {
        if (!value->is_number_integer()) throw FormatError("the int setting \"" + id + "\" is not a whole number");
        bags.ints.Register(id, value->get<int>());
    }
    for (const auto& [id, value] : Pairs(entry, "editorTools")) {
        if (!value->is_number_integer()) throw FormatError("the editor switch \"" + id + "\" is not a whole number");
        product->editorTools.Register(id, value->get<int>());
    }
    for (const auto& [id, value] : Pairs(entry, "templates")) {
        if (!value->is_string()) throw FormatError("the template \"" + id + "\" is not a path");
        std::string error;
        SceneObject* found = TemplateComponentBuilders::ResolvePath(object, value->get<std::string>(), error);
        if (!found) throw FormatError("the template \"" + id + "\": " + error);
        bags.templates.Register(id, found);
    }
    for (const json& domain : Array(entry, "domains")) {
        const std::string reference = Text(domain, "reference");
        if (reference.empty()) throw FormatError("a domain has no reference");
        product->domains.Add(reference, Text(domain, Domain::kExterior), Text(domain, Domain::kInterior), Text(domain, Domain::kTop),
                             Text(domain, Domain::kBottom));
    }
    return true;
}

bool BuildElementHelper(SceneObject& object, const json& entry) {
    const std::string code = Text(entry, "productComponentID");
    if (code.empty()) throw FormatError("\"productComponentID\" is missing");
    object.AddComponent<ElementHelper>()->productComponentID = code;
    return true;
}

// The element's description is read from its product when the helper starts; only its id is a
// setting.
bool BuildConfigurationHelper(SceneObject& object, const json& entry) {
    object.AddComponent<ConfigurationHelper>()->id = Text(entry, "id");
    return true;
}

bool BuildDefaultFinish(SceneObject& object, const json& entry) {
    const std::string ref = Text(entry, "ref");
    if (ref.empty()) throw FormatError("\"ref\" is missing");
    object.AddComponent<DefaultFinish>()->ref = ref;
    return true;
}

bool BuildElementProperties(SceneObject& object, const json& entry) {
    auto* properties = object.AddComponent<ElementProperties>();
    for (const json& item : Array(entry, "dependencies")) {
        ElementProperties::Dependency dependency;
        dependency.dependency = PathField(object, item, "dependency");
        if (!dependency.dependency) throw FormatError("a dependency names no object");
        dependency.anchorReference = PathField(object, item, "anchorReference");
        dependency.positionToAnchorByReference = PathField(object, item, "positionToAnchorByReference");
        dependency.anchor = Vector(item, "anchor", dependency.anchor);
        dependency.localReference = Vector(item, "localReference", dependency.localReference);
        dependency.positionToAnchor = Vector(item, "positionToAnchor", dependency.positionToAnchor);
        dependency.scalingModifier = Vector(item, "scalingModifier", dependency.scalingModifier);
        dependency.isParent = Flag(item, "isParent", false);
        dependency.scaleWithParent = Flag(item, "scaleWithParent", false);
        properties->dependencies.push_back(dependency);
    }
    for (const json& item : Array(entry, "zoneOffsetData"))
        properties->zoneOffsetData.emplace_back(Integer(item, "zoneID", -1), Vector(item, "offset", Engine::Vector3::zero()));
    properties->previousScale = object.GetLocalScale();
    return true;
}

bool BuildAssembly(SceneObject& object, const json& entry) {
    auto* assembly = object.AddComponent<Assembly>();
    for (const json& layerEntry : Array(entry, "layers")) {
        Assembly::AssemblyLayer layer;
        layer.id = Text(layerEntry, "id");
        layer.canChangeSize = Flag(layerEntry, "canChangeSize", false);
        for (const json& itemEntry : Array(layerEntry, "items")) {
            Assembly::AssemblyItem item;
            item.model = PathField(object, itemEntry, "model");
            if (!item.model) throw FormatError("an assembly item names no model");
            const json& axes = Array(itemEntry, "includeInBounds");
            if (!axes.empty()) {
                if (axes.size() != 3 || !axes[0].is_boolean() || !axes[1].is_boolean() || !axes[2].is_boolean())
                    throw FormatError("\"includeInBounds\" is not three booleans");
                item.includeInBounds = {axes[0].get<bool>(), axes[1].get<bool>(), axes[2].get<bool>()};
            }
            layer.items.push_back(item);
        }
        assembly->layers.push_back(std::move(layer));
    }
    assembly->previousScale = object.GetLocalScale();
    if (Flag(entry, "updateBounds", false)) assembly->UpdateBoundsMesh();
    return true;
}

// The row settings of an openwork opening; the bar template is found through the product's
// templates when the row is first laid out (see OpenworkLayout), or named by a path here.
bool BuildOpenworkHandler(SceneObject& object, const json& entry) {
    using Configurator::OpenworkHandler;
    auto* handler = object.AddComponent<OpenworkHandler>();
    handler->templateElement = PathField(object, entry, "templateElement");
    const int orientation = Integer(entry, "orientation", 0);
    const int extrusion = Integer(entry, "directionExtrusion", 0);
    const int duplication = Integer(entry, "directionDuplication", 0);
    for (const int value : {orientation, extrusion, duplication})
        if (value != 0 && value != 1) throw FormatError("an orientation or a direction is neither 0 nor 1");
    handler->orientation = static_cast<OpenworkHandler::Orientation>(orientation);
    handler->directionExtrusion = static_cast<OpenworkHandler::Direction>(extrusion);
    handler->directionDuplication = static_cast<OpenworkHandler::Direction>(duplication);
    handler->largeurTotale = Number(entry, "largeurTotale", 0.0f);
    handler->largeurZoneVantail = Number(entry, "largeurZoneVantail", 0.0f);
    handler->ecartSouhaite = Number(entry, "ecartSouhaite", 0.0f);
    handler->offset = Number(entry, "offset", 0.0f);
    handler->interval = Number(entry, "interval", 0.0f);
    handler->numberOfElements = Integer(entry, "numberOfElements", 0);
    if (handler->numberOfElements < 0) throw FormatError("\"numberOfElements\" is negative");
    handler->length = Number(entry, "length", 1.0f);
    return true;
}

bool BuildBoxCollider(SceneObject& object, const json& entry) {
    auto* collider = object.AddComponent<Engine::BoxCollider>();
    collider->center = Vector(entry, "center", collider->center);
    collider->size = Vector(entry, "size", collider->size);
    collider->isTrigger = Flag(entry, "isTrigger", false);
    return true;
}

bool BuildMeshCollider(SceneObject& object, const json&) {
    object.AddComponent<Engine::MeshCollider>();
    return true;
}

bool BuildAnimator(SceneObject& object, const json& entry) {
    auto* animator = object.AddComponent<Engine::Animator>();
    animator->speed = Number(entry, "speed", animator->speed);
    const std::string controller = Text(entry, "controller");
    if (!controller.empty()) animator->SetController(Engine::AnimatorController::Load(controller));
    return true;
}

// The moving parts of the template's own type; an entry without a type gives the default set.
bool BuildElementAnimation(SceneObject& object, const json& entry) {
    // Read whole before the component is added, so a bad entry adds nothing.
    std::vector<ElementAnimation::ElementData> parts;
    if (entry.contains("data")) {
        if (!entry.at("data").is_array()) throw FormatError("\"data\" must be a list of moving parts");
        for (const json& item : entry.at("data")) {
            ElementAnimation::ElementData part;
            part.refName = Text(item, "refName");
            if (part.refName.empty()) throw FormatError("a moving part needs its \"refName\"");
            part.offsetPos = Vector(item, "offsetPos", Engine::Vector3::zero());
            part.offsetRot = Vector(item, "offsetRot", Engine::Vector3::zero());
            parts.push_back(std::move(part));
        }
    }
    const std::string type = Text(entry, "productType");
    auto* animation = object.AddComponent<ElementAnimation>();
    if (type.empty()) animation->defaultData = std::move(parts);
    else animation->elementData.push_back({type, std::move(parts)});
    return true;
}

// A built-in builder: format errors come back as the error text.
Engine::ComponentKinds::Builder Checked(bool (*build)(SceneObject&, const json&)) {
    return [build](SceneObject& object, const json& entry, std::string& error) {
        try {
            return build(object, entry);
        } catch (const FormatError& failure) {
            error = failure.what();
        } catch (const json::exception& failure) {
            error = failure.what();
        }
        return false;
    };
}

struct BuiltIn {
    const char* kind;
    bool (*build)(SceneObject&, const json&);
    Engine::ComponentKinds::Group group;
};

constexpr auto kApplication = Engine::ComponentKinds::Group::Application;
constexpr auto kEngine = Engine::ComponentKinds::Group::Engine;

constexpr BuiltIn kBuiltIns[] = {
    {"Product", &BuildProduct, kApplication},
    {"ElementHelper", &BuildElementHelper, kApplication},
    {"ConfigurationHelper", &BuildConfigurationHelper, kApplication},
    {"ElementProperties", &BuildElementProperties, kApplication},
    {"DefaultFinish", &BuildDefaultFinish, kApplication},
    {"Assembly", &BuildAssembly, kApplication},
    {"OpenworkHandler", &BuildOpenworkHandler, kApplication},
    {"BoxCollider", &BuildBoxCollider, kEngine},
    {"MeshCollider", &BuildMeshCollider, kEngine},
    {"Animator", &BuildAnimator, kEngine},
    {"ElementAnimation", &BuildElementAnimation, kApplication},
};

}  // namespace

void TemplateComponentBuilders::RegisterBuiltIns() {
    for (const BuiltIn& builtIn : kBuiltIns)
        if (!Engine::ComponentKinds::FindBuilder(builtIn.kind))
            Engine::ComponentKinds::RegisterBuilder(builtIn.kind, Checked(builtIn.build), builtIn.group);
}

SceneObject* TemplateComponentBuilders::ResolvePath(SceneObject& from, std::string_view path, std::string& error) {
    if (path.empty()) return &from;
    SceneObject* found = from.Find(path);
    if (!found) error = "no object \"" + std::string(path) + "\" below \"" + from.name + "\"";
    return found;
}

}  // namespace Configuration
