/*
 * Writes a product description as XML, reads it back and dumps it as plain text lines. Saving runs
 * from ToText through ToElement, which builds the element tree, to the atomic writer; loading runs
 * from the file's bytes through LoadFromText to FromElement, which fills a fresh product. Vectors,
 * floats and string arrays go through the helpers shared with project files. Null and empty lists
 * are kept apart in the tree and in the dump, so the code tests the optional before it looks at
 * the content. The dump is separate from the XML and is not read back here.
 */
#include "project/XProductFile.h"

#include <fstream>

#include "platform/core/AtomicFile.h"
#include "platform/serialization/XmlDocumentReader.h"
#include "platform/serialization/XmlDocumentWriter.h"
#include "platform/serialization/XmlValueText.h"
#include "project/ProjectDump.h"
#include "project/ProjectXml.h"

namespace Configuration {
namespace {

using Engine::Xml::XmlElement;
namespace Xml = Configurator::ProjectXml;

// ---- writing

void AddText(XmlElement& parent, const char* name, const NullableText& text) {
    if (text) parent.Add(name, *text);
}

void AddQuaternion(XmlElement& parent, const char* name, const Engine::Quaternion& q) {
    XmlElement& element = parent.Add(name);
    element.Add("x", Engine::Xml::FloatText(q.x));
    element.Add("y", Engine::Xml::FloatText(q.y));
    element.Add("z", Engine::Xml::FloatText(q.z));
    element.Add("w", Engine::Xml::FloatText(q.w));
}

// Calls itself for the child components, so the element tree nests as deeply as the product does.
// A null list writes nothing and ends the descent; an empty one writes an empty wrapper.
void AddComponents(XmlElement& parent, const char* name, const std::optional<std::vector<StaticProductComponent>>& list) {
    if (!list) return;
    XmlElement& wrapper = parent.Add(name);
    for (const StaticProductComponent& c : *list) {
        XmlElement& element = wrapper.Add("StaticProductComponent");
        AddText(element, "name", c.name);
        AddText(element, "id", c.id);
        AddText(element, "template", c.templatePath);
        Xml::AddVector(element, "position", c.position);
        Xml::AddVector(element, "scale", c.scale);
        AddQuaternion(element, "orientation", c.orientation);
        if (c.zonePositions) {
            XmlElement& zones = element.Add("zonePositions");
            for (const ZoneOffsetData& zone : *c.zonePositions) {
                XmlElement& z = zones.Add("ZoneOffsetData");
                z.Add("zoneID", Engine::Xml::IntText(zone.zoneID));
                Xml::AddVector(z, "offset", zone.offset);
            }
        }
        AddText(element, "mapType", c.mapType);
        AddComponents(element, "childComponents", c.childComponents);
    }
}

// Each array is left out on its own when null. A bag of two null arrays is thus an empty element,
// which ReadStrings turns back into a bag rather than into none.
void AddStrings(XmlElement& parent, const char* name, const std::optional<SerializableStringArrays>& bag) {
    if (!bag) return;
    XmlElement& element = parent.Add(name);
    Xml::AddStringArray(element, "idList", bag->idList);
    Xml::AddStringArray(element, "valuesList", bag->valuesList);
}

// Serves the integer and float bags alike: `format` makes the text of one number and `itemName` is
// the element that holds it. ReadNumbers must be given the same item name for the bag, or it skips
// the values without an error.
template <class Bag, class Format>
void AddNumbers(XmlElement& parent, const char* name, const std::optional<Bag>& bag, const char* itemName, Format format) {
    if (!bag) return;
    XmlElement& element = parent.Add(name);
    Xml::AddStringArray(element, "idList", bag->idList);
    if (bag->valuesList) {
        XmlElement& values = element.Add("valuesList");
        for (const auto value : *bag->valuesList) values.Add(itemName, format(value));
    }
}

XmlElement ToElement(const XProduct& product) {
    XmlElement root{std::string(XProduct::kRootName)};
    AddText(root, "name", product.name);
    root.Add("type", product.type == DescriptionType::Dynamic ? "Dynamic" : "Static");
    // Each description is written when it is present, whatever `type` says; the type does not
    // choose between them.
    if (const auto& s = product.staticDescription) {
        XmlElement& element = root.Add("staticDescription");
        AddText(element, "gamme", s->gamme);
        AddText(element, "modele", s->modele);
        AddText(element, "type", s->type);
        AddText(element, "reference", s->reference);
        AddComponents(element, "components", s->components);
    }
    if (const auto& d = product.dynamicDescription) {
        XmlElement& element = root.Add("dynamicDescription");
        AddNumbers(element, "ints", d->ints, "int", Engine::Xml::IntText);
        AddNumbers(element, "floats", d->floats, "float", Engine::Xml::FloatText);
        AddStrings(element, "strings", d->strings);
        AddStrings(element, "templates", d->templates);
        AddNumbers(element, "editorTools", d->editorTools, "int", Engine::Xml::IntText);
        // Three cases differ in the file: no record writes nothing, a record without a list writes
        // an empty "domains", and an empty list writes an empty "list" inside it.
        if (d->domains) {
            XmlElement& domains = element.Add("domains");
            if (d->domains->list) {
                XmlElement& list = domains.Add("list");
                for (const SerializableDomainRecord& domain : *d->domains->list) {
                    XmlElement& item = list.Add("SerializableDomain");
                    AddText(item, "reference", domain.reference);
                    AddStrings(item, "contourElements", domain.contourElements);
                }
            }
        }
    }
    return root;
}

// ---- reading

NullableText ReadText(const XmlElement& parent, const char* name) {
    const XmlElement* child = parent.First(name);
    // A text that is absent or nil becomes null, so a default held by the record plays no part for
    // text fields.
    if (!child || child->nil) return std::nullopt;
    return child->text;
}

// The record element of a field, or null when it is absent or marked nil.
const XmlElement* Record(const XmlElement& parent, const char* name, bool last = false) {
    // `last` is meant for arrays, where the last of several elements counts instead of the first.
    const XmlElement* child = last ? parent.Last(name) : parent.First(name);
    return child && !child->nil ? child : nullptr;
}

bool ReadQuaternion(const XmlElement& parent, const char* name, Engine::Quaternion& q, std::string& error) {
    const XmlElement* element = parent.First(name);
    if (!element) return true;
    // Starts from four zeros, not from the identity rotation: an element that gives just w = 1
    // reads as (0, 0, 0, 1), and an empty one as all zeros. A missing element has already returned
    // above with `q` unchanged.
    Engine::Quaternion read{0.0f, 0.0f, 0.0f, 0.0f};
    if (!Xml::ReadFloat(*element, "x", read.x, error) || !Xml::ReadFloat(*element, "y", read.y, error) ||
        !Xml::ReadFloat(*element, "z", read.z, error) || !Xml::ReadFloat(*element, "w", read.w, error))
        return false;
    q = read;
    return true;
}

// Appends to `out` and calls itself for nested components. On false the list is incomplete, and
// the failure goes up through each level to FromElement.
bool ReadComponents(const XmlElement& wrapper, std::vector<StaticProductComponent>& out, std::string& error) {
    for (const XmlElement& item : wrapper.children) {
        if (item.foreign || item.name != "StaticProductComponent") continue;
        // Added before the nil test, so a nil item still takes its place as a default component.
        // The reference stays valid during the recursion below, which grows this component's own
        // child list and not `out`.
        StaticProductComponent& c = out.emplace_back();
        if (item.nil) continue;
        c.name = ReadText(item, "name");
        c.id = ReadText(item, "id");
        c.templatePath = ReadText(item, "template");
        c.mapType = ReadText(item, "mapType");
        if (!Xml::ReadVector(item, "position", c.position, error) || !Xml::ReadVector(item, "scale", c.scale, error) ||
            !ReadQuaternion(item, "orientation", c.orientation, error))
            return false;
        // Three outcomes: a missing element keeps the component's default, a nil one makes the
        // list null, and a present one replaces it with what the file holds.
        if (const XmlElement* zones = item.Last("zonePositions")) {
            if (zones->nil) {
                c.zonePositions.reset();
            } else {
                c.zonePositions.emplace();
                for (const XmlElement& z : zones->children) {
                    if (z.foreign || z.name != "ZoneOffsetData") continue;
                    // As with components, a nil zone keeps its position and holds default values.
                    ZoneOffsetData& zone = c.zonePositions->emplace_back();
                    if (z.nil) continue;
                    if (const XmlElement* id = z.First("zoneID")) {
                        const auto number = Engine::Xml::ParseInt(id->text);
                        // A zone without "zoneID" keeps the default number, but one whose text is
                        // no integer makes the whole document fail.
                        if (!number) {
                            error = "<ZoneOffsetData><zoneID> is not an integer: \"" + id->text + "\"";
                            return false;
                        }
                        zone.zoneID = *number;
                    }
                    if (!Xml::ReadVector(z, "offset", zone.offset, error)) return false;
                }
            }
        }
        if (const XmlElement* children = item.Last("childComponents")) {
            if (children->nil) {
                c.childComponents.reset();
            } else {
                // Starts an empty list first, so that a wrapper without components reads as empty
                // and not as null.
                c.childComponents.emplace();
                if (!ReadComponents(*children, *c.childComponents, error)) return false;
            }
        }
    }
    return true;
}

// Looks only for a null pointer, not for the nil mark. Callers therefore get the element from
// `bagElement` or Record, which turn a nil element into a null pointer.
std::optional<SerializableStringArrays> ReadStrings(const XmlElement* element) {
    if (!element) return std::nullopt;
    SerializableStringArrays bag;
    if (const XmlElement* ids = element->Last("idList")) bag.idList = Xml::ReadStringArray(*ids);
    if (const XmlElement* values = element->Last("valuesList")) bag.valuesList = Xml::ReadStringArray(*values);
    return bag;
}

// The reading side of AddNumbers. A null element is a success that leaves `out` as it is, be that
// the record's default or the null that `bagElement` has just set.
template <class Bag, class Parse>
bool ReadNumbers(const XmlElement* element, std::optional<Bag>& out, const char* itemName, Parse parse, std::string& error) {
    if (!element) return true;
    // Collected in a local, so `out` is replaced only once the numbers have been read without a
    // fault.
    Bag bag;
    if (const XmlElement* ids = element->Last("idList")) bag.idList = Xml::ReadStringArray(*ids);
    if (const XmlElement* values = element->Last("valuesList"); values && !values->nil) {
        bag.valuesList.emplace();
        for (const XmlElement& item : values->children) {
            if (item.foreign || item.name != itemName) continue;
            // Number lists have no null entries, unlike string arrays, so each item of the right
            // name must parse. The error names the bag, such as "ints", then the list, the item
            // name and the text.
            const auto number = parse(item.text);
            if (!number) {
                error = "<" + element->name + "><valuesList><" + itemName + "> does not read: \"" + item.text + "\"";
                return false;
            }
            bag.valuesList->push_back(*number);
        }
    }
    out = std::move(bag);
    return true;
}

bool FromElement(const XmlElement& root, XProduct& product, std::string& error) {
    // Starts from a default product, whose values stand for the fields the file leaves out. After
    // a false return it is partly filled; LoadFromText passes a local and drops it.
    product = XProduct{};
    product.name = ReadText(root, "name");
    if (const XmlElement* type = root.First("type")) {
        // The comparison is exact, so "static" in lower case fails the document. With no "type"
        // element the product's default type stays.
        if (type->text == "Static") product.type = DescriptionType::Static;
        else if (type->text == "Dynamic") product.type = DescriptionType::Dynamic;
        else {
            error = "<type> is neither Static nor Dynamic: \"" + type->text + "\"";
            return false;
        }
    }
    // A missing description keeps the default of a new product, a nil one is set to null, and a
    // present one is built anew.
    if (const XmlElement* element = root.First("staticDescription")) {
        if (element->nil) {
            product.staticDescription.reset();
        } else {
            StaticProduct& s = product.staticDescription.emplace();
            s.gamme = ReadText(*element, "gamme");
            s.modele = ReadText(*element, "modele");
            s.type = ReadText(*element, "type");
            s.reference = ReadText(*element, "reference");
            if (const XmlElement* components = element->Last("components")) {
                if (components->nil) {
                    s.components.reset();
                } else {
                    // A present element gives a list even when it has no components; null is kept
                    // for the nil case above.
                    s.components.emplace();
                    if (!ReadComponents(*components, *s.components, error)) return false;
                }
            }
        }
    }
    if (const XmlElement* element = root.First("dynamicDescription")) {
        if (element->nil) {
            product.dynamicDescription.reset();
        } else {
            DynamicProduct& d = product.dynamicDescription.emplace();
            // A bag marked nil is none; a bag present starts with no arrays.
            auto bagElement = [&](const char* name, auto& bag) -> const XmlElement* {
                const XmlElement* e = element->First(name);
                // This happens while the arguments of ReadNumbers are evaluated, before its body
                // runs. The function then gets a null element together with the same bag by
                // reference, and leaves it null.
                if (e && e->nil) bag.reset();
                return e && !e->nil ? e : nullptr;
            };
            // The chain stops at the first bag that fails, so `error` describes that one. The bags
            // are tried in this order, whatever their order in the file.
            if (!ReadNumbers(bagElement("ints", d.ints), d.ints, "int", Engine::Xml::ParseInt, error) ||
                !ReadNumbers(bagElement("floats", d.floats), d.floats, "float", Engine::Xml::ParseFloat, error) ||
                !ReadNumbers(bagElement("editorTools", d.editorTools), d.editorTools, "int", Engine::Xml::ParseInt, error))
                return false;
            // The test keeps the default of a missing bag: ReadStrings returns null for a null
            // element, and assigning that would wipe it. No failure is checked because texts need
            // no parsing.
            if (const XmlElement* e = bagElement("strings", d.strings)) d.strings = ReadStrings(e);
            if (const XmlElement* e = bagElement("templates", d.templates)) d.templates = ReadStrings(e);
            if (const XmlElement* domains = element->First("domains")) {
                if (!domains->nil) {
                    SerializableDomainsRecord& record = d.domains.emplace();
                    if (const XmlElement* list = Record(*domains, "list", true)) {
                        // Makes the list exist even when no domain follows, so an empty "list"
                        // element is not taken for a missing one.
                        record.list.emplace();
                        for (const XmlElement& item : list->children) {
                            if (item.foreign || item.name != "SerializableDomain") continue;
                            // Added before the nil test, so a nil domain still counts as an entry
                            // and the later ones keep their index.
                            SerializableDomainRecord& domain = record.list->emplace_back();
                            if (item.nil) continue;
                            domain.reference = ReadText(item, "reference");
                            // Record gives a null pointer for an absent and for a nil element, so
                            // both end as a null bag.
                            domain.contourElements = ReadStrings(Record(item, "contourElements"));
                        }
                    }
                }
            }
        }
    }
    return true;
}

// ---- dump

using Configurator::ProjectDump::FloatText;
using Configurator::ProjectDump::QuotedText;

// Collects the dump as one "path=value" line per call; Add("components.count", "2") appends
// "components.count=2" and a line end.
class Lines {
public:
    void Add(const std::string& path, const std::string& value) { out += path + "=" + value + "\n"; }
    std::string out;
};

std::string VectorText(const Engine::Vector3& v) { return FloatText(v.x) + " " + FloatText(v.y) + " " + FloatText(v.z); }

void DumpTexts(Lines& lines, const std::string& path, const NullableTextArray& array) {
    // A null array gives a single "null" line at its own path, an empty one a ".count" line with
    // 0, so the two differ in the dump. The entries are numbered from 0.
    if (!array) return lines.Add(path, "null");
    lines.Add(path + ".count", std::to_string(array->size()));
    for (std::size_t i = 0; i < array->size(); ++i) lines.Add(path + "[" + std::to_string(i) + "]", QuotedText((*array)[i]));
}

void DumpStrings(Lines& lines, const std::string& path, const std::optional<SerializableStringArrays>& bag) {
    // A null bag shows at the bag's path, a null array one level deeper:
    // "dynamicDescription.strings=null" against "dynamicDescription.strings.idList=null".
    if (!bag) return lines.Add(path, "null");
    DumpTexts(lines, path + ".idList", bag->idList);
    DumpTexts(lines, path + ".valuesList", bag->valuesList);
}

// The same layout as DumpStrings, with `format` making the text of each number; the ids are still
// texts and go through DumpTexts.
template <class Bag, class Format>
void DumpNumbers(Lines& lines, const std::string& path, const std::optional<Bag>& bag, Format format) {
    if (!bag) return lines.Add(path, "null");
    DumpTexts(lines, path + ".idList", bag->idList);
    if (!bag->valuesList) return lines.Add(path + ".valuesList", "null");
    lines.Add(path + ".valuesList.count", std::to_string(bag->valuesList->size()));
    for (std::size_t i = 0; i < bag->valuesList->size(); ++i)
        lines.Add(path + ".valuesList[" + std::to_string(i) + "]", format((*bag->valuesList)[i]));
}

// Calls itself with a longer path for the children, which gives lines such as
// "staticDescription.components[0].childComponents[2].name". A null list writes one line and ends
// the descent.
void DumpComponents(Lines& lines, const std::string& path, const std::optional<std::vector<StaticProductComponent>>& list) {
    if (!list) return lines.Add(path, "null");
    lines.Add(path + ".count", std::to_string(list->size()));
    for (std::size_t i = 0; i < list->size(); ++i) {
        const StaticProductComponent& c = (*list)[i];
        const std::string p = path + "[" + std::to_string(i) + "]";
        lines.Add(p + ".name", QuotedText(c.name));
        lines.Add(p + ".id", QuotedText(c.id));
        lines.Add(p + ".template", QuotedText(c.templatePath));
        lines.Add(p + ".position", VectorText(c.position));
        lines.Add(p + ".scale", VectorText(c.scale));
        lines.Add(p + ".orientation", FloatText(c.orientation.x) + " " + FloatText(c.orientation.y) + " " +
                                          FloatText(c.orientation.z) + " " + FloatText(c.orientation.w));
        if (!c.zonePositions) {
            lines.Add(p + ".zonePositions", "null");
        } else {
            lines.Add(p + ".zonePositions.count", std::to_string(c.zonePositions->size()));
            for (std::size_t z = 0; z < c.zonePositions->size(); ++z) {
                const std::string zp = p + ".zonePositions[" + std::to_string(z) + "]";
                lines.Add(zp + ".zoneID", std::to_string((*c.zonePositions)[z].zoneID));
                lines.Add(zp + ".offset", VectorText((*c.zonePositions)[z].offset));
            }
        }
        lines.Add(p + ".mapType", QuotedText(c.mapType));
        DumpComponents(lines, p + ".childComponents", c.childComponents);
    }
}

// A plain function is needed here because std::to_string is overloaded, and the template parameter
// `Format` could not be deduced from its name.
std::string IntDump(std::int32_t value) { return std::to_string(value); }

}  // namespace

std::string XProduct::ToText() const { return Engine::Xml::WriteXmlDocument(ToElement(*this)); }

// The whole text is built before the writer is called, so the file is not touched while the tree
// is being made.
bool XProduct::Save(const std::string& path, std::string* error) const { return Engine::WriteFileAtomic(path, ToText(), error); }

XProduct::ReadResult XProduct::LoadFromText(std::string_view text) {
    ReadResult result;
    const Engine::Xml::XmlReadResult document = Engine::Xml::ReadXmlDocument(text);
    if (!document.root) {
        result.error = document.error;
        return result;
    }
    // Returns with neither product nor error, which tells the caller that the document is well
    // formed but holds another record.
    if (document.root->foreign || document.root->name != kRootName) return result;
    XProduct product;
    // The error goes straight into the result, while the product is moved there only on success,
    // so a half-read one is not handed out.
    if (!FromElement(*document.root, product, result.error)) return result;
    result.product = std::move(product);
    return result;
}

XProduct::ReadResult XProduct::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open the file"};
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > Engine::Xml::XmlReadLimits{}.maxBytes) return {std::nullopt, "the file is larger than the limit"};
    in.seekg(0, std::ios::beg);
    std::string bytes(size, '\0');
    // Reading fewer bytes than measured is an error; the buffer would otherwise end in zero bytes
    // and go to the parser like that.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return {std::nullopt, "cannot read the file"};
    return LoadFromText(bytes);
}

// Lists the values in a fixed order set by this code, not by the file the product came from.
// Absent parts are written as "null" instead of being left out, so they show when two dumps are
// compared.
std::string XProduct::Dump() const {
    Lines lines;
    // The first line is the bare record name, set directly because Add would put a "=" into it.
    lines.out = std::string(kRootName) + "\n";
    lines.Add("name", QuotedText(name));
    lines.Add("type", type == DescriptionType::Dynamic ? "Dynamic" : "Static");
    if (!staticDescription) {
        lines.Add("staticDescription", "null");
    } else {
        lines.Add("staticDescription.gamme", QuotedText(staticDescription->gamme));
        lines.Add("staticDescription.modele", QuotedText(staticDescription->modele));
        lines.Add("staticDescription.type", QuotedText(staticDescription->type));
        lines.Add("staticDescription.reference", QuotedText(staticDescription->reference));
        DumpComponents(lines, "staticDescription.components", staticDescription->components);
    }
    if (!dynamicDescription) {
        lines.Add("dynamicDescription", "null");
    } else {
        const DynamicProduct& d = *dynamicDescription;
        DumpNumbers(lines, "dynamicDescription.ints", d.ints, IntDump);
        DumpNumbers(lines, "dynamicDescription.floats", d.floats, FloatText);
        DumpStrings(lines, "dynamicDescription.strings", d.strings);
        DumpStrings(lines, "dynamicDescription.templates", d.templates);
        DumpNumbers(lines, "dynamicDescription.editorTools", d.editorTools, IntDump);
        // A missing record and a record without a list get different paths, ending in "domains"
        // and "domains.list", so the dump shows which of the two is null.
        if (!d.domains) {
            lines.Add("dynamicDescription.domains", "null");
        } else if (!d.domains->list) {
            lines.Add("dynamicDescription.domains.list", "null");
        } else {
            lines.Add("dynamicDescription.domains.list.count", std::to_string(d.domains->list->size()));
            for (std::size_t i = 0; i < d.domains->list->size(); ++i) {
                const std::string p = "dynamicDescription.domains.list[" + std::to_string(i) + "]";
                lines.Add(p + ".reference", QuotedText((*d.domains->list)[i].reference));
                DumpStrings(lines, p + ".contourElements", (*d.domains->list)[i].contourElements);
            }
        }
    }
    return lines.out;
}

}  // namespace Configuration
