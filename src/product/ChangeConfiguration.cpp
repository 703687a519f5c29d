#include "product/ChangeConfiguration.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "geometry/Domain.h"
#include "geometry/ObjectTools.h"
#include "materials/TextureManager.h"
#include "params/StringTools.h"
#include "params/TextSplit.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "product/CustomColour.h"
#include "product/Product.h"

namespace Configuration {

using Quorvel::DynamicParameters::StringParameters;
using Quorvel::Tools::ObjectTools;
using Quorvel::Tools::SplitKeepingEmpty;
using Quorvel::Tools::StringTools;

namespace {

constexpr const char* kAllZones = Product::kAllZones;
const Engine::Color kLightGrey(0.78f, 0.78f, 0.78f, 1.0f);
const Engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

std::string RectText(const Engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height);
    return text;
}

// Text order that ignores case first, as the menu shows ids, and falls back on the bytes.
int CompareText(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::pair<std::string, std::string> SplitAtZone(const std::string& id) {
    const std::size_t at = id.find('@');
    if (at == std::string::npos) return {id, std::string()};
    return {id.substr(0, at), id.substr(at + 1)};
}

bool PassesPattern(const std::string& name, const std::string& alternatives) {
    for (const std::string& pattern : SplitKeepingEmpty(alternatives, '|')) {
        std::string text;
        const auto test = StringTools::GetStringTest(pattern, text);
        if (test != StringTools::StringTest::None && StringTools::TestString(name, test, text)) return true;
    }
    return false;
}

// The product's zones (or "Z#All" alone), each once: a zone shared by several elements is
// recorded and announced once.
std::vector<std::string> ZonesOf(const Product& product) {
    std::vector<std::string> zones;
    for (const std::string& zone : product.GetZones(true))
        if (std::find(zones.begin(), zones.end(), zone) == zones.end()) zones.push_back(zone);
    return zones;
}

// Each of `found`'s objects once, in order; missing ones are skipped.
void Collect(std::vector<Engine::SceneObject*>& objects, Engine::SceneObject* found) {
    if (found && std::find(objects.begin(), objects.end(), found) == objects.end()) objects.push_back(found);
}

}  // namespace

// ---- activation ----

Product* ChangeConfiguration::ActiveProduct() const { return activeProduct_.Get(); }

void ChangeConfiguration::ActiveProduct(Product* value) {
    Engine::Log::Info("Setting activeproduct to " + std::string(value ? value->GetObject()->name : "null"));
    activeProduct_ = value;
    formApplied = false;
    if (value) {
        // The ids and values are taken first: replaying may change the list.
        const StringParameters waiting = waitingList;
        waitingList.Clear();
        std::vector<std::string> ids = waiting.idList;
        std::stable_sort(ids.begin(), ids.end(), ReplaysBefore);
        Engine::Log::Info("Reapplying selections from waiting list " + value->GetObject()->name + "\n" +
                          value->parameters.strings.GetDebugLog());
        for (const std::string& id : ids) Engine::Log::Info(id + " > " + waiting.GetByID(id));
        for (const std::string& id : ids) ApplySelection(id, waiting.GetByID(id));
    }
    waitingList.Clear();
}

void ChangeConfiguration::RegisterLoadedConfig(Engine::SceneObject* productGO) {
    Product* product = productGO ? productGO->GetComponentInChildren<Product>(true) : nullptr;
    Engine::Log::Info("RegisterLoadedConfig " + std::string(productGO ? productGO->name : "null") + " >> " +
                      std::string(product ? product->GetObject()->name : "null") + " is now active");
    ActiveProduct(product);
    InitializeConfiguration();
}

void ChangeConfiguration::InitializeConfiguration() {
    Engine::Log::Info("INITIALIZING MATERIAL CONFIGURATION");
    Product* product = ActiveProduct();
    if (!product) {
        Engine::Log::Info("Active product is null - aborting initialization");
        return;
    }
    if (materialType != ResourceType::Shared) return;
    const auto materials = ObjectTools::GetHierarchySharedMaterials(product->GetObject());
    Engine::Log::Info("COUNT: " + std::to_string(materials.size()));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        Engine::Material& material = *materials[i];
        Engine::Log::Info("material " + std::to_string(i) + ": " + material.name);
        if (material.name.ends_with('$')) continue;
        if (material.name.starts_with("tole_ext")) material.SetColor("_Color", Engine::Color(0.5f, 0.5f, 0.5f, 0.0f));
        material.SetTexture("_MainTex", nullptr);
        material.SetTexture("_DetailAlbedoMap", nullptr);
    }
}

bool ChangeConfiguration::ReplaysBefore(const std::string& x, const std::string& y) {
    const auto [xBase, xZone] = SplitAtZone(x);
    const auto [yBase, yZone] = SplitAtZone(y);
    if (xBase != yBase) return CompareText(x, y) > 0;
    // A plain id goes before the zoned ids of its base, so that a zone's own choice is applied
    // over the value for the whole product and not the other way round.
    const bool xPlain = x.find('@') == std::string::npos, yPlain = y.find('@') == std::string::npos;
    if (xPlain || yPlain) return xPlain && !yPlain;
    if ((xZone == kAllZones) != (yZone == kAllZones)) return yZone == kAllZones;
    return CompareText(xZone, yZone) > 0;
}

std::string ChangeConfiguration::Token(const std::string& value) { return value.substr(0, value.find('_')); }

// ---- recording ----

void ChangeConfiguration::RegisterSelection(const std::string& id, const std::string& value) {
    Engine::Log::Info("RegisterSelection " + id + " " + value);
    onSelectedItem.Invoke(id, value);
    selectedParameterList.Register(id, value, true);
    onSelectionChanged.Invoke(selectedParameterList);
}

void ChangeConfiguration::SilentRegisterSelection(const std::string& id, const std::string& value) {
    onSelectedItem.Invoke(id, value);
    selectedParameterList.Register(id, value, true);
}

// ---- applying ----

void ChangeConfiguration::ApplySelection(const std::string& selectionId, const std::string& value) {
    Engine::Log::Info("Applying " + value + " for " + selectionId);
    Product* product = ActiveProduct();
    if (!product) {
        waitingList.Register(selectionId, value);
        Engine::Log::Warning("Unable to apply selection: active product is null - saved on waiting list\n" + waitingList.GetDebugLog());
        return;
    }
    Engine::Log::Info("activeProduct: " + product->GetObject()->name);

    // Which zones the selection is for.
    std::string id = selectionId;
    if (id.find('@') == std::string::npos && selectedParameterList.HasID(id + "@" + kAllZones)) id += std::string("@") + kAllZones;
    const auto [base, zone] = SplitAtZone(id);
    const bool zoned = id.find('@') != std::string::npos;
    std::vector<std::string> zones;
    if (zoned) zones = zone == kAllZones ? ZonesOf(*product) : std::vector<std::string>{zone};

    // What the selection changes, found before anything is recorded.
    const auto refuse = [&](const std::string& reason) {
        Engine::Log::Warning("Selection not applied: " + selectionId + " " + value + " (" + reason + ")");
    };
    std::vector<Engine::SceneObject*> targets;
    StringParameters panels;
    std::shared_ptr<Engine::Texture2D> paint;
    if (value.empty() && base != "formes") {
        // Taking a selection back: the record forgets it, the materials stay as they are.
    } else if (base == "formes") {
        // The form is recorded; shaping the rails follows the product's type.
    } else if (base == kPaintSelection) {
        paint = PaintPicture(ParsePaintValue(value));
        if (!paint) return refuse("no picture " + ParsePaintValue(value).picturePath + " among the resources");
    } else if (!KnownTexture(value)) {
        refuse("the catalogue has no texture " + value);
        return;
    } else if (base == "coloris") {
        // Every product takes a colour.
    } else if (base == "toles") {
        targets = TolesTargets(Token(value), zones);
        if (targets.empty()) return refuse("no sheet element of the product takes it");
    } else if (base == "lames") {
        targets = PanelTargets(panels);
        if (targets.empty()) return refuse("the product has no panel elements");
    } else {
        targets = SheetGroupTargets(base, Token(value));
        if (targets.empty()) return refuse("no element of the product is tagged " + base);
    }

    const auto recorded = [this](const std::string& recordedId) {
        const auto list = selectedParameterList.GetByID(recordedId);
        return list && !list->empty() ? list->front() : std::string();
    };
    const std::string earlierColoris = base == "coloris" ? recorded("coloris") : std::string();

    // Recording.
    if (zoned) {
        Engine::Log::Info("INDEX: " + std::to_string(selectedParameterList.FindIndexFor(base)));
        if (selectedParameterList.HasID(base)) {
            // A value chosen earlier for the whole product is spread over its zones first.
            const auto earlierList = selectedParameterList.GetByID(base);
            const std::string earlier = earlierList && !earlierList->empty() ? earlierList->front() : std::string();
            const std::vector<std::string> all = ZonesOf(*product);
            Engine::Log::Info(std::to_string(all.size()));
            Engine::Log::Info("Removing base value: " + earlier);
            SilentRegisterSelection(base, "");
            for (const std::string& z : all) {
                Engine::Log::Info("Registering: " + base + "@" + z + " with " + earlier);
                SilentRegisterSelection(base + "@" + z, earlier);
            }
        }
        for (const std::string& z : zones) RegisterSelection(base + "@" + z, value);
    } else {
        RegisterSelection(base, value);
    }

    Engine::Log::Info(base);
    if (value.empty() && base != "formes") {
        Engine::Log::Info("Selection " + selectionId + " taken back");
    } else if (base == "formes") {
        ApplyFormSelection(value);
    } else if (base == kPaintSelection) {
        PaintCustomizableMaterials(product->GetObject(), paint, ParsePaintValue(value).keyword);
    } else if (base == "coloris") {
        ApplyColoris(value);
        // A painted colour lies over the product's colour: a new colour replaces it, while the same
        // colour applied again (a saved element being replayed) is painted over once more, so the
        // replay order of the two does not change the look.
        if (const std::string painted = recorded(kPaintSelection); !painted.empty()) {
            if (!earlierColoris.empty() && earlierColoris != value) {
                Engine::Log::Info("Colour " + value + " replaces the painted colour " + ParsePaintValue(painted).keyword);
                SilentRegisterSelection(kPaintSelection, "");
            } else {
                PaintCustomizableMaterials(product->GetObject(), PaintPicture(ParsePaintValue(painted)), ParsePaintValue(painted).keyword);
            }
        }
    } else if (base == "toles") {
        Engine::Log::Info("TOLES");
        const std::string token = Token(value);
        SheetChoice choice{"tole_ext*", Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)};
        if (token == "tal" || token == "tap") choice = {"tole_centrale*", kLightGrey};
        else if (token == "taa" || token == "tp") choice = {"tole_ext*", kWhite};
        else if (token == "v") choice = {"tole_centrale*", Engine::Color(1.0f, 1.0f, 1.0f, 0.0f)};
        Engine::Log::Info(choice.group);
        ApplySheets(targets, value, choice, false);
    } else if (base == "lames") {
        ApplyPanels(targets, panels, value);
    } else {
        const SheetChoice choice = Token(value) == "bois" ? SheetChoice{"tole_ext*|tole_int*", kWhite} : SheetChoice{"tole_centrale*", kLightGrey};
        ApplySheets(targets, value, choice, true);
    }
}

bool ChangeConfiguration::KnownTexture(const std::string& ref) {
    // Before the catalogue's rows arrive nothing can be refused: references are then placed
    // with the default row, as the texture manager does.
    if (!TextureManager::initialized) return true;
    if (TextureManager::instance)
        for (const auto& row : TextureManager::instance->texParameters)
            if (row.GetByID("ref") == ref) return true;
    return TextureManager::LoadTextureFromPath(ref, std::string()) != nullptr;
}

std::vector<Engine::SceneObject*> ChangeConfiguration::TolesTargets(const std::string& token, const std::vector<std::string>& zones) const {
    Product* product = ActiveProduct();
    StringParameters candidates = product->parameters.strings.SearchParameterValuesFor("*@Tole*");
    candidates.CopyFrom(product->parameters.strings.SearchParameterValuesFor("*@PanneauDeco*"));
    std::vector<Engine::SceneObject*> objects;
    for (std::size_t i = 0; i < candidates.idList.size(); ++i) {
        const std::string& id = candidates.idList[i];
        const std::string& description = candidates.valuesList[i];
        Engine::Log::Info(std::to_string(zones.size()));
        const std::vector<std::string> pieces = SplitKeepingEmpty(description, '|');
        bool eligible = true;
        if (!zones.empty()) {
            const auto zonePiece = std::find_if(pieces.begin(), pieces.end(), [](const std::string& p) { return p.starts_with("Zone@"); });
            if (zonePiece != pieces.end()) {
                const std::string zone = zonePiece->substr(5);
                Engine::Log::Info("zone: " + zone);
                eligible = std::find(zones.begin(), zones.end(), zone) != zones.end();
            }
        }
        if (eligible) {
            const auto type = std::find_if(pieces.begin(), pieces.end(), [](const std::string& p) { return p.starts_with("Type@Tole"); });
            // A type without a list of sheet kinds takes every kind.
            if (type != pieces.end() && type->find(':') != std::string::npos) eligible = type->find(":" + token) != std::string::npos;
        }
        Engine::Log::Info(id + " : " + description + " | " + (eligible ? "True" : "False"));
        if (eligible) Collect(objects, ObjectTools::FindObjectInChildren(id, product->GetObject()));
    }
    return objects;
}

std::vector<Engine::SceneObject*> ChangeConfiguration::SheetGroupTargets(const std::string& id, const std::string& token) const {
    Product* product = ActiveProduct();
    const StringParameters sheets = product->parameters.strings.SearchParameterValuesFor("*|Type@Tole*");
    Engine::Log::Info("*|Type@Tole* >> " + std::to_string(sheets.idList.size()));
    StringParameters chosen, byToken;
    for (std::size_t i = 0; i < sheets.idList.size(); ++i) {
        if (sheets.valuesList[i].find(":" + id) != std::string::npos) chosen.Register(sheets.idList[i], sheets.valuesList[i]);
        if (sheets.valuesList[i].find(":" + token) != std::string::npos) byToken.Register(sheets.idList[i], sheets.valuesList[i]);
    }
    Engine::Log::Info("*:" + id + "* >> " + std::to_string(chosen.idList.size()));
    Engine::Log::Info("*:" + token + "* >> " + std::to_string(byToken.idList.size()));
    // An id that no element lists is no sheet group of this product: nothing is changed, not
    // even the elements that list the value's token.
    if (chosen.idList.empty()) return {};
    if (!token.empty()) chosen.CopyFrom(byToken);
    Engine::Log::Info("TOTAL " + std::to_string(chosen.idList.size()));
    std::vector<Engine::SceneObject*> objects;
    for (const std::string& element : chosen.idList) Collect(objects, ObjectTools::FindObjectInChildren(element, product->GetObject()));
    return objects;
}

std::vector<Engine::SceneObject*> ChangeConfiguration::PanelTargets(StringParameters& descriptions) const {
    Product* product = ActiveProduct();
    descriptions = product->parameters.strings.SearchParameterValuesFor("*|Type@Panneau*");
    descriptions.CopyFrom(product->parameters.strings.SearchParameterValuesFor("*|Panneau*"));
    Engine::Log::Info("CONFIG - " + descriptions.GetDebugLog());
    std::vector<Engine::SceneObject*> objects;
    for (const std::string& element : descriptions.idList) Collect(objects, ObjectTools::FindObjectInChildren(element, product->GetObject()));
    return objects;
}

void ChangeConfiguration::ApplyColoris(const std::string& value) {
    Product* product = ActiveProduct();
    std::string path;
    if (TextureManager::instance)
        for (const auto& row : TextureManager::instance->texParameters)
            if (row.GetByID("ref") == value) path = row.GetByID("texture");
    if (path.empty()) path = "coloris/" + value;
    if (materialType == ResourceType::Instantiated) {
        ApplyParametersToHierarchyMaterials(product->GetObject(), value, "*", "*$");
        return;
    }
    const auto texture = TextureManager::LoadTextureFromPath(value, path);
    const auto materials = ObjectTools::GetHierarchySharedMaterials(product->GetObject());
    Engine::Log::Info("COUNT: " + std::to_string(materials.size()));
    for (std::size_t i = 0; i < materials.size(); ++i) {
        Engine::Log::Info("material " + std::to_string(i) + ": " + materials[i]->name);
        if (!materials[i]->name.ends_with('$')) materials[i]->SetTexture("_DetailAlbedoMap", texture);
    }
}

void ChangeConfiguration::ApplySheets(const std::vector<Engine::SceneObject*>& objects, const std::string& value, const SheetChoice& choice,
                                      bool otherGroups) {
    for (Engine::SceneObject* object : objects) {
        if (materialType == ResourceType::Shared) {
            for (const auto& material : ObjectTools::GetHierarchySharedMaterials(object))
                if (PassesPattern(material->name, choice.group)) material->SetColor("_Color", choice.colour);
            continue;
        }
        ApplyColorToHierarchyMaterials(object, "_Color", choice.colour, choice.group, "£");
        ApplyParametersToHierarchyMaterials(object, value, choice.group, "£");
        // The complementary group of a sheet kind is cleared with the catalogue's empty rows.
        if (choice.group == "tole_centrale*") {
            ApplyParametersToHierarchyMaterials(object, "tp_aucun", "tole_ext*", "£");
            if (otherGroups) ApplyParametersToHierarchyMaterials(object, "tp_aucun", "tole_int*", "£");
        } else if (choice.group == "tole_ext*") {
            ApplyParametersToHierarchyMaterials(object, "pleine", "tole_centrale*", "£");
        }
    }
}

void ChangeConfiguration::ApplyPanels(const std::vector<Engine::SceneObject*>& objects, const StringParameters& descriptions,
                                      const std::string& value) {
    if (materialType != ResourceType::Instantiated) return;
    for (Engine::SceneObject* object : objects) {
        StringParameters description;
        description.Populate(descriptions.GetByID(object->name), '|', '@');
        Engine::Rect rect;
        if (description.HasID("Linked")) rect = LinkedRect(description.GetByID("Linked"));
        ApplyParametersToHierarchyMaterials(object, value, "pan*", "£", rect);
    }
}

Engine::Rect ChangeConfiguration::LinkedRect(const std::string& linkedValue) const {
    Product* product = ActiveProduct();
    const auto& objects = product->parameters.objects;
    std::string linked = linkedValue;
    Engine::Log::Info("Linked: " + linked);
    if (linked.starts_with("R#")) {
        StringParameters element;
        element.Populate(product->parameters.strings.GetByID(linked), '|', '@');
        linked = element.GetByID("Domains");
    }
    Engine::Rect rect;
    if (linked.find("§") != std::string::npos) {
        std::vector<std::string> ids;
        for (std::size_t start = 0;;) {
            const std::size_t at = linked.find("§", start);
            ids.push_back(linked.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + std::string("§").size();
        }
        std::string errors;
        if (const auto merged = product->domains.GetMultiDomain(ids, errors)) {
            Engine::Log::Info("Linked domain: " + merged->reference);
            rect = merged->GetDomainRect(objects).rect;
        }
    } else if (linked.find("²") != std::string::npos) {
        Engine::Log::Info("Computing possibly non-adjacent rectangle");
        std::vector<std::string> ids;
        for (std::size_t start = 0;;) {
            const std::size_t at = linked.find("²", start);
            ids.push_back(linked.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + std::string("²").size();
        }
        const auto first = product->domains.Get(ids.front());
        if (first) rect = first->GetDomainRect(objects).rect;
        for (std::size_t i = 1; i < ids.size(); ++i) {
            const auto domain = product->domains.Get(ids[i]);
            if (!domain) continue;
            const Engine::Rect next = domain->GetDomainRect(objects).rect;
            Engine::Log::Info(RectText(rect) + " + " + RectText(next));
            const float left = std::min(rect.x, next.x);
            const float right = std::max(rect.x + rect.width, next.x + next.width);
            rect.x = left;
            rect.width = right - left;
        }
    } else if (const auto domain = product->domains.Get(linked)) {
        Engine::Log::Info("Linked domain: " + domain->reference);
        rect = domain->GetDomainRect(objects).rect;
    }
    Engine::Log::Info("Pattern rectangle: " + RectText(rect));
    return rect;
}

}  // namespace Configuration
