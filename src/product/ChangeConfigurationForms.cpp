// The form selection: form codes, the rail shape formulas, the meeting stiles lengthened and the
// zone offsets of the top and intermediate rails handed to the mesh reshaping.
#include <array>
#include <memory>

#include "geometry/Axis.h"
#include "geometry/ShapeTools.h"
#include "geometry/SizeTools.h"
#include "platform/compat/Charconv.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "product/ChangeConfiguration.h"
#include "product/Formula.h"
#include "product/FormulaParameters.h"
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
    for (const std::string& prefix : prefixes) {
        if (Engine::SceneObject* rail = Element(*product, prefix + "Th")) ShapeTools::RequestMeshModification(rail, top);
        // A leaf with two intermediate rails or more keeps them straight.
        if (product->parameters.ints.GetByID(prefix + "Sh") == 1)
            if (Engine::SceneObject* rail = Element(*product, prefix + "Ti")) ShapeTools::RequestMeshModification(rail, bottom);
    }
}

}  // namespace Configuration
