/*
 * Turns a project record into an XML element tree and back, field by field. ToElement and
 * FromElement handle a whole project: they hand list items to AddElement and ReadElement, and
 * placements to AddSceneData and ReadSceneData, which end in the vector and float helpers. A null
 * field is written as no element at all, while a null list item is written as a nil element and so
 * keeps its place. The readers return false at the first value that does not parse, and the error
 * text travels up to FromElement, which puts the item's index in front of it.
 */
#include "project/ProjectXml.h"

#include "platform/serialization/XmlValueText.h"

namespace Configurator::ProjectXml {
namespace {

using Engine::Xml::XmlElement;

// Used both for writing and for matching on reading. With a different spelling FromElement would
// skip the records of existing files without any error.
constexpr const char* kElementRecord = "SerlializableModifiedElement";

// An absent child and a nil child both give null. The difference is gone on the next write, since
// AddText then writes nothing.
NullableText ReadText(const XmlElement& parent, const char* name) {
    const XmlElement* child = parent.First(name);
    if (!child || child->nil) return std::nullopt;
    return child->text;
}

void AddText(XmlElement& parent, const char* name, const NullableText& text) {
    if (text) parent.Add(name, *text);
}

// A null item still adds a nil record, so that the items after it keep their index when the file
// is read again.
void AddElement(XmlElement& list, const std::optional<SerlializableModifiedElement>& item) {
    if (!item) {
        list.AddNil(kElementRecord);
        return;
    }
    XmlElement& element = list.Add(kElementRecord);
    AddText(element, "configID", item->configID);
    AddText(element, "productReference", item->productReference);
    if (item->modifications) {
        // Both arrays are added before `element` gets its next child: `modifications` refers to an
        // entry among its children, which may move when they grow.
        XmlElement& modifications = element.Add("modifications");
        AddStringArray(modifications, "idList", item->modifications->idList);
        AddStringArray(modifications, "valuesList", item->modifications->valuesList);
    }
    if (item->scene) AddSceneData(element, "scene", *item->scene);
}

// On false the item may be half filled; FromElement then drops it.
bool ReadElement(const XmlElement& element, SerlializableModifiedElement& item, std::string& error) {
    item.configID = ReadText(element, "configID");
    item.productReference = ReadText(element, "productReference");
    if (const XmlElement* modifications = element.First("modifications"); modifications && !modifications->nil) {
        // An element without arrays gives a bag of two null arrays, which is not the same as
        // having no bag.
        SerializableStringArrays bag;
        if (const XmlElement* ids = modifications->Last("idList")) bag.idList = ReadStringArray(*ids);
        if (const XmlElement* values = modifications->Last("valuesList")) bag.valuesList = ReadStringArray(*values);
        item.modifications = std::move(bag);
    }
    if (const XmlElement* scene = element.First("scene"); scene && !scene->nil) {
        SceneData data;
        if (!ReadSceneData(*scene, data, error)) return false;
        item.scene = data;
    }
    return true;
}

}  // namespace

void AddVector(XmlElement& parent, const char* name, const Engine::Vector3& v) {
    XmlElement& vector = parent.Add(name);
    vector.Add("x", Engine::Xml::FloatText(v.x));
    vector.Add("y", Engine::Xml::FloatText(v.y));
    vector.Add("z", Engine::Xml::FloatText(v.z));
}

// A missing child is a success that leaves `value` alone, so whatever the caller put there
// beforehand is the default. The error names the parent and the child, such as "pos" and "x",
// along with the text that failed.
bool ReadFloat(const XmlElement& parent, const char* name, float& value, std::string& error) {
    const XmlElement* child = parent.First(name);
    if (!child) return true;
    const auto number = Engine::Xml::ParseFloat(child->text);
    if (!number) {
        error = "<" + parent.name + "><" + name + "> is not a number: \"" + child->text + "\"";
        return false;
    }
    value = *number;
    return true;
}

// A vector present in the file starts from zero, as a fresh value does; one left out keeps the
// record's default.
bool ReadVector(const XmlElement& parent, const char* name, Engine::Vector3& v, std::string& error) {
    const XmlElement* element = parent.First(name);
    if (!element) return true;
    // Parsed into a local, so a fault in y or z leaves `v` as it was. A vector that gives just y =
    // 2 reads as (0, 2, 0), whatever `v` held before.
    Engine::Vector3 read{0.0f, 0.0f, 0.0f};
    if (!ReadFloat(*element, "x", read.x, error) || !ReadFloat(*element, "y", read.y, error) ||
        !ReadFloat(*element, "z", read.z, error))
        return false;
    v = read;
    return true;
}

void AddSceneData(XmlElement& parent, const char* name, const SceneData& scene) {
    XmlElement& element = parent.Add(name);
    AddVector(element, "pos", scene.pos);
    AddVector(element, "rot", scene.rot);
    AddVector(element, "scale", scene.scale);
    element.Add("isVisible", Engine::Xml::BoolText(scene.isVisible));
}

// The scene is changed field by field: when "scale" fails, `pos` and `rot` may already hold new
// values. The callers in this file read into a local and drop it on false.
bool ReadSceneData(const XmlElement& element, SceneData& scene, std::string& error) {
    if (!ReadVector(element, "pos", scene.pos, error) || !ReadVector(element, "rot", scene.rot, error) ||
        !ReadVector(element, "scale", scene.scale, error))
        return false;
    if (const XmlElement* visible = element.First("isVisible")) {
        const auto flag = Engine::Xml::ParseBool(visible->text);
        if (!flag) {
            error = "<" + element.name + "><isVisible> is not a boolean: \"" + visible->text + "\"";
            return false;
        }
        scene.isVisible = *flag;
    }
    return true;
}

// A null array writes nothing and an empty one writes an empty wrapper, from which ReadStringArray
// gets an empty list again rather than null.
void AddStringArray(XmlElement& parent, const char* name, const NullableTextArray& array) {
    if (!array) return;
    XmlElement& wrapper = parent.Add(name);
    wrapper.children.reserve(array->size());
    for (const NullableText& item : *array) {
        if (item) wrapper.Add("string", *item);
        else wrapper.AddNil("string");
    }
}

NullableTextArray ReadStringArray(const XmlElement& element) {
    if (element.nil) return std::nullopt;
    std::vector<NullableText> items;
    for (const XmlElement& child : element.children) {
        // Skipped children take no place in the list, whereas a nil "string" below does, so that
        // ids and values still match by position.
        if (child.foreign || child.name != "string") continue;
        if (child.nil) items.emplace_back(std::nullopt);
        else items.emplace_back(child.text);
    }
    return items;
}

XmlElement ToElement(const SerializableXProject& project) {
    XmlElement root{std::string(SerializableXProject::kRootName)};
    if (project.elementList) {
        XmlElement& list = root.Add("elementList");
        list.children.reserve(project.elementList->size());
        for (const auto& item : *project.elementList) AddElement(list, item);
    }
    if (project.bgData) AddSceneData(root, "bgData", *project.bgData);
    return root;
}

bool FromElement(const XmlElement& root, SerializableXProject& project, std::string& error) {
    // Cleared first so that nothing of the caller's earlier record survives. After a false return
    // the record is incomplete and must not be used.
    project = SerializableXProject{};
    if (const XmlElement* list = root.Last("elementList"); list && !list->nil) {
        std::vector<std::optional<SerlializableModifiedElement>> items;
        items.reserve(list->children.size());
        for (const XmlElement& child : list->children) {
            if (child.foreign || child.name != kElementRecord) continue;
            if (child.nil) {
                items.emplace_back(std::nullopt);
                continue;
            }
            SerlializableModifiedElement item;
            if (!ReadElement(child, item, error)) {
                // The index starts at 0 and counts nil records but not skipped children: with two
                // records already taken, a fault in the next one reads "element 2: ...".
                error = "element " + std::to_string(items.size()) + ": " + error;
                return false;
            }
            items.emplace_back(std::move(item));
        }
        project.elementList = std::move(items);
    }
    if (const XmlElement* background = root.First("bgData"); background && !background->nil) {
        SceneData data;
        if (!ReadSceneData(*background, data, error)) return false;
        project.bgData = data;
    }
    return true;
}

}  // namespace Configurator::ProjectXml
