// The form selection: form codes, the rail shape formulas, the meeting stiles lengthened and the
// zone offsets of the top and intermediate rails handed to the mesh reshaping.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "geometry/Axis.h"
#include "geometry/MeshTools.h"
#include "geometry/ShapeTools.h"
#include "geometry/SizeTools.h"
#include "platform/compat/Charconv.h"
#include "platform/core/Log.h"
#include "geometry/ObjectTools.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/ElementHelper.h"
#include "product/TemplateLoader.h"
#include "product/ChangeConfiguration.h"
#include "product/Formula.h"
#include "product/FormulaParameters.h"
#include "product/OpenworkLayout.h"
#include "product/Product.h"

namespace Configuration {

using Quorvel::Math::Formula;
using Quorvel::Tools::SizeTools;
using Quorvel::Tools::MeshModifiers::ShapeTools;

namespace {

// A number in a formula: the shortest text that reads back as the same float, with "." as
// decimal separator whatever the locale.
std::string N(float value) {
    std::array<char, 32> text{};
    const auto end = Engine::Compat::ToChars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
}

std::string TypeOf(const Product& product) { return product.parameters.strings.GetByID("$type"); }

Engine::SceneObject* Element(const Product& product, const std::string& code) { return product.parameters.objects.GetByID(code).Get(); }

float SizeY(const Product& product, const std::string& code) {
    Engine::SceneObject* object = Element(product, code);
    return object ? SizeTools::GetSize(object, true).y : 0.0f;
}

}  // namespace

std::string ChangeConfiguration::TranslateToTechnicalShape(const std::string& value) {
    const std::string form = value.empty() ? "A" : value;
    if (form.size() == 2) return form;
    if (form == "J") return "DF";
    if (form == "K") return "FD";
    if (form == "L") return "EG";
    if (form == "M") return "GE";
    return form + "A";
}

std::string ChangeConfiguration::GetFormula(const std::string& shapeID) const {
    const Product* product = ActiveProduct();
    if (shapeID == "B") return "0.12*x";
    if (shapeID == "C") return "-0.12*x";
    if (!product) return "0";
    if (shapeID == "D") return GetGendarmeFormula(*product);
    if (shapeID == "E") return GetArcFormula(*product);
    if (shapeID == "F") return "-(" + GetGendarmeFormula(*product) + ")";
    if (shapeID == "G") return "-(" + GetArcFormula(*product) + ")";
    return "0";
}

std::string ChangeConfiguration::GetArcFormula(const Product& targetProduct) {
    const bool pedestrian = TypeOf(targetProduct) == "Portillon";
    const float r = pedestrian ? 2.96f : 8.647f;
    const std::string n = pedestrian ? "2" : "1";
    const std::string rail = pedestrian ? "PTh" : "VgTh";
    float width = 0.0f, x0 = 0.0f;
    if (const auto merged = targetProduct.domains.GetMultiDomain(targetProduct.domains.GetAllWithContourElement(rail))) {
        const Engine::Rect rect = merged->GetDomainRect(targetProduct.parameters.objects).rect;
        width = rect.width;
        x0 = rect.x;
    }
    return "Sqrt(Pow(" + N(r) + ",2)-Pow(" + N(width) + "/" + n + "- (x-" + N(x0) + "),2))-Sqrt(Pow(" + N(r) + ",2)-Pow(" + N(width) +
           "/" + n + ",2))";
}

std::string ChangeConfiguration::GetGendarmeFormula(const Product& targetProduct) {
    const int n = TypeOf(targetProduct) == "Portillon" ? 1 : 2;
    return GendarmeFormula(Formula::ProcessFormula("[$width]"), n);
}

std::string ChangeConfiguration::GendarmeFormula(float width, int n) {
    const bool small = width <= 3.5f;
    const float c = small ? 1.0f : 0.8946f;
    const float h = small ? 0.165f : 0.25f;
    const float r = small ? 1.5564f : 3.1128f;
    const float l = small ? 0.0f : 0.395f;
    const std::string ns = std::to_string(n);
    const std::string middle = "[$width] / " + ns + "/2";
    const std::string x1 = middle + " - " + N(l / 2) + " - " + N(c / 2);
    const std::string x2 = middle + " - " + N(l / 2);
    const std::string x3 = middle + " + " + N(l / 2);
    const std::string x4 = middle + " + " + N(l / 2) + " + " + N(c / 2);
    const std::string sText = N(r) + "-Sqrt(Pow(" + N(r) + ",2)-Pow(" + N(c) + "/2,2))";
    const float s = Formula::ProcessFormula(sText);
    const std::string rise = sText + " - ( Sqrt(Pow(" + N(r) + ",2)-Pow(x-([$width]/" + ns + "/2-" + N(c / 2) + "-" + N(l) +
                             "/2),2)) - Sqrt(Pow(" + N(r) + ",2)-Pow(" + N(c) + "/2,2)) )";
    // The straight middle piece starts where the rising curve ends, at width / n / 2 - L / 2,
    // like the other pieces (a fixed width / 4 would be right for a swing gate leaf only).
    const std::string slope =
        l == 0.0f ? "0" : N(s) + "+(" + N(h - s) + "-" + N(s) + ")*(x-([$width]/" + ns + "/2-" + N(l / 2) + "))/(" + N(l) + ")";
    const std::string crest = "(" + N(h - s) + ") + ( Sqrt(Pow(" + N(r) + ",2)-Pow((" + N(c / 2) + "-(x-[$width]/" + ns + "/2-" + N(l) +
                              "/2)),2)) - Sqrt(Pow(" + N(r) + ",2)-Pow(" + N(c) + "/2,2)) )";
    return "if(x <= " + x1 + ",0,if(" + x1 + " < x and x <= " + x2 + "," + rise + ",if(" + x2 + " < x and x <= " + x3 + "," + slope +
           ",if((" + x3 + " < x and x <= " + x4 + "),(" + crest + "),(" + N(h) + ")))))";
}

void ChangeConfiguration::ApplyFormSelection(const std::string& value) {
    Product* product = ActiveProduct();
    Formula::parameters = std::make_shared<Quorvel::Math::FormulaParameters>(product->parameters, *product);
    const std::string shapes = TranslateToTechnicalShape(value);
    activeFormulaTop = GetFormula(shapes.substr(0, 1));
    activeFormulaBottom = GetFormula(shapes.substr(1, 1));
    const std::string type = TypeOf(*product);

    // The meeting stiles rise with the top rail's shape at its far end.
    const auto lengthen = [&](const std::string& stile, const std::string& restStile, const std::string& rail) {
        Engine::SceneObject* object = Element(*product, stile);
        if (!object) return;
        const float height = Formula::ProcessFormula(N(SizeY(*product, restStile)) + "+" + activeFormulaTop, SizeY(*product, rail));
        SizeTools::SetSize(object, Quorvel::Enums::Axis::Y, height);
    };
    float step = 1.0f;
    if (type == "Portail") {
        lengthen("VgMb", "VgMp", "VgTh");
        lengthen("VdMc", "VdMp", "VdTh");
        step = SizeY(*product, "VgTh") * 0.11111111f;
    } else if (type == "Portillon") {
        lengthen("PMc", "PMp", "PTh");
        step = SizeY(*product, "PTh") * 0.11111111f;
    }

    // Ten zones along each rail.
    ShapeTools::ZonePositions top, bottom;
    for (int z = 0; z < 10; ++z) {
        const float x = step * static_cast<float>(z);
        top.emplace_back(z, Engine::Vector3(-Formula::ProcessFormula(activeFormulaTop, x), 0, 0));
        bottom.emplace_back(z, Engine::Vector3(-Formula::ProcessFormula(activeFormulaBottom, x), 0, 0));
    }
    const bool flat = activeFormulaTop == "0" && activeFormulaBottom == "0";
    if (!flat) {
        formApplied = true;
    } else if (!formApplied) {
        Engine::Log::Info("Straight form on an unshaped product: nothing to reshape");
        return;
    }

    std::vector<std::string> prefixes;
    if (type == "Portail") prefixes = {"Vg", "Vd"};
    else if (type == "Portillon") prefixes = {"P"};
    // Each rail is bent after the infill under it has been measured and reshaped: a rail whose
    // rest data is already at hand bends at once, and an opening measured under a bent rail would
    // come out lower by the rail's rise at its ends.
    const auto bend = [&](const std::string& code, const ShapeTools::ZonePositions& offsets) {
        if (Engine::SceneObject* rail = Element(*product, code)) ShapeTools::RequestMeshModification(rail, offsets);
    };
    for (const std::string& prefix : prefixes) {
        // A leaf with two intermediate rails or more keeps them straight, and what lies under them.
        const int rails = product->parameters.ints.GetByID(prefix + "Sh");
        if (rails <= 0) {
            ApplyForm(value, prefix + "Th", activeFormulaTop, "0");
            bend(prefix + "Th", top);
        } else if (rails == 1) {
            ApplyForm(value, prefix + "Th", activeFormulaTop, activeFormulaBottom);
            bend(prefix + "Th", top);
            ApplyForm(value, prefix + "Ti", activeFormulaBottom, "0");
            bend(prefix + "Ti", bottom);
        } else {
            bend(prefix + "Th", top);
        }
    }
}

namespace {

// The ten-section panel that replaces a two-section one, so that its top can follow a curve.
void UseZonedPanel(Engine::SceneObject& panel) {
    Engine::MeshHolder* holder = panel.GetComponent<Engine::MeshHolder>();
    if (!holder || !holder->GetSharedMesh() || holder->GetSharedMesh()->name.find("_10s") != std::string::npos) return;
    std::string source;
    if (panel.name.ends_with("_2s")) source = "tole/pan_remp_10s";
    else if (panel.name.ends_with("_2s18mm")) source = "tole/pan_remp_10s18mm";
    if (source.empty()) return;
    Engine::SceneObject* made = TemplateLoader::Instantiate(source);
    if (!made) {
        Engine::Log::Warning("The zoned panel " + source + " cannot be loaded: " + panel.name + " keeps its mesh");
        return;
    }
    const Engine::MeshHolder* zoned = made->GetComponentInChildren<Engine::MeshHolder>(true);
    if (zoned && zoned->GetSharedMesh()) {
        auto mesh = std::make_shared<Engine::Mesh>(*zoned->GetSharedMesh());
        // The panel reads the product's light map where the replaced mesh read it; the shared
        // panel template's own coordinates would spread the whole light map over it.
        Quorvel::Tools::MeshTools::CarryLightMapCoordinates(*holder->GetSharedMesh(), *mesh);
        holder->SetSharedMesh(std::move(mesh));
    }
    Engine::DestroyImmediate(made);
}

}  // namespace

void ChangeConfiguration::ApplyForm(const std::string& formID, const std::string& topElementID, const std::string& topShapeFormula,
                                    const std::string& bottomShapeFormula) {
    Engine::Log::Info("FORME " + formID + " for topID: " + topElementID + "\n" + topShapeFormula + "\n" + bottomShapeFormula);
    Product* product = ActiveProduct();
    Engine::SceneObject* rail = Element(*product, topElementID);
    if (!rail) return;
    // The curves are sampled at the distance along the rail from its origin, the way the rail's
    // own zones are bent: dir says whether the rail runs along the product's x axis (a left leaf)
    // or against it (a right leaf, sampled at negative x). Positions are compared along the
    // product's own x axis: the product may stand turned in the scene (the content pivot turns
    // it a quarter).
    Engine::SceneObject* root = product->GetObject();
    const float dir = root->InverseTransformVector(rail->TransformVector(Engine::Vector3(0, 1, 0))).x < 0.0f ? -1.0f : 1.0f;
    const auto alongProduct = [root](const Engine::SceneObject* object) { return root->InverseTransformPoint(object->GetPosition()).x; };
    const float railX = alongProduct(rail);

    // The elements of the domains under this rail, each once.
    Quorvel::DynamicParameters::StringParameters impacted;
    std::vector<std::shared_ptr<Domain>> domains;
    for (const auto& domain : product->domains.GetAllWithContourElement(topElementID))
        if (domain->GetDomainElement("top") == topElementID) domains.push_back(domain);
    Engine::Log::Info("Impacted domain count: " + std::to_string(domains.size()));
    const auto& strings = product->parameters.strings;
    for (const auto& domain : domains) {
        Engine::Log::Info("Impacted domain: " + domain->reference);
        for (std::size_t i = 0; i < strings.idList.size() && i < strings.valuesList.size(); ++i)
            if (strings.valuesList[i].find(domain->reference) != std::string::npos && !impacted.HasID(strings.idList[i])) {
                Engine::Log::Info("Impacted zone: " + strings.idList[i] + ", " + strings.valuesList[i]);
                impacted.Register(strings.idList[i], strings.valuesList[i]);
            }
    }

    const auto top = [&](float x) { return Formula::ProcessFormula(topShapeFormula, x); };
    const auto bottom = [&](float x) { return Formula::ProcessFormula(bottomShapeFormula, x); };
    bool computing = false;
    for (std::size_t b = 0; b < impacted.idList.size(); ++b) {
        const std::string& id = impacted.idList[b];
        Engine::Log::Info(std::to_string(b) + " : " + id + " > " + impacted.valuesList[b]);
        Engine::SceneObject* element = Quorvel::Tools::ObjectTools::FindObjectInChildren(id, product->GetObject());
        ElementHelper* helper = element ? element->GetComponent<ElementHelper>() : nullptr;
        if (!helper) continue;
        Quorvel::DynamicParameters::StringParameters description;
        description.Populate(impacted.valuesList[b], '|', '@');

        // The unshaped rectangle, measured once and kept for later forms.
        computing = computing || helper->defaultDomainData.rect.width == 0.0f;
        if (computing) {
            const std::string ids = description.GetByID("Domains");
            Engine::Log::Info("MultiDomain: " + element->name + " > " + ids);
            std::vector<std::string> parts;
            for (std::size_t start = 0;;) {
                const std::size_t at = ids.find("\xC2\xA7", start);
                parts.push_back(ids.substr(start, at == std::string::npos ? std::string::npos : at - start));
                if (at == std::string::npos) break;
                start = at + 2;
            }
            std::string errors;
            const auto merged = product->domains.GetMultiDomain(parts, errors);
            helper->defaultDomainData = merged ? merged->GetDomainRect(product->parameters.objects) : Domain::ExtendedRect::zeroRect();
        }
        const float w = helper->defaultDomainData.rect.width, h = helper->defaultDomainData.rect.height;
        const std::string kind = description.GetByID("Type").substr(0, description.GetByID("Type").find(':'));

        if (kind != "Ajoure") {
            if (element->GetChildCount() == 0) continue;
            Engine::SceneObject* panel = element->GetChild(0);
            const Engine::Vector3 scale = panel->GetLocalScale();
            if (scale != Engine::Vector3::one()) {
                if (auto* renderer = panel->GetComponent<Engine::MeshRendererComponent>())
                    for (const auto& material : renderer->GetSharedMaterials()) {
                        const Engine::Vector2 texScale = material->GetTextureScale("_MainTex");
                        material->SetTextureScale("_MainTex", Engine::Vector2(texScale.x / scale.x, texScale.y / scale.y));
                    }
                panel->SetLocalScale(Engine::Vector3::one());
            }
            UseZonedPanel(*panel);
            const float dx = alongProduct(element) - railX;
            // The panel's zones run along its own x axis, which a mirrored right leaf turns
            // against the product's x, as it turns its rail: the curve is sampled at each zone's
            // own distance along the rail.
            const float across = root->InverseTransformVector(panel->TransformVector(Engine::Vector3(1, 0, 0))).x < 0.0f ? -1.0f : 1.0f;
            ShapeTools::ZonePositions offsets(20);
            for (int z = 0; z < 10; ++z) {
                const float t = static_cast<float>(z) / 9.0f;
                const float x = dir * (dx + across * w * t);
                offsets[static_cast<std::size_t>(z)] = {z, Engine::Vector3((w - 1) * t, bottom(x), 0)};
                offsets[static_cast<std::size_t>(z + 10)] = {z + 10, Engine::Vector3((w - 1) * t, h - 1 + top(x), 0)};
            }
            ShapeTools::RequestMeshModification(panel, offsets);
            continue;
        }
        // Openwork: the bars are laid out again by the spacing rules across the unshaped opening
        // (so their count and gaps follow its width), then every bar reaches from the lower curve
        // to the upper one. Without a row handler the element's own children are the bars.
        Engine::SceneObject* row = element;
        if (Configurator::OpenworkHandler* handler = Configurator::OpenworkLayout::Find(*element)) {
            Configurator::OpenworkLayout::Fit(*handler, *product, w, h);
            row = handler->GetObject();
        }
        for (int i = 0; i < row->GetChildCount(); ++i) {
            Engine::SceneObject* bar = row->GetChild(i);
            Engine::Log::Info(bar->name + " top: " + activeFormulaTop + " Bottom: " + activeFormulaBottom);
            const float u = dir * (alongProduct(bar) - railX);
            const float bw = SizeTools::GetSize(bar, true).x;
            const float topHigh = std::max(top(u + bw), top(u - bw));
            const float bottomLow = std::min(bottom(u + bw), bottom(u - bw));
            const float v = h + topHigh - bottomLow;
            Engine::Log::Info("vSize = " + N(h) + " + " + N(topHigh) + " - " + N(bottomLow) + " = " + N(v));
            float angle = bar->GetLocalEulerAngles().z;
            if (angle > 180.0f) angle -= 180.0f;
            angle = std::abs(angle) * 0.017453292f;
            bar->SetLocalScale(Engine::Vector3(1, v * std::cos(angle) + w * std::sin(angle), 1));
            const Engine::Vector3 at = bar->GetLocalPosition();
            bar->SetLocalPosition(Engine::Vector3(at.x, bottomLow, at.z));
        }
    }
}

}  // namespace Configuration
