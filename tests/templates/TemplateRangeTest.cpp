// Every product template of the demo range, loaded by its resource path: element codes against
// the product model, domains, infill elements, template objects and zoned members.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "TemplateContent.h"
#include "TemplateSurvey.h"
#include "geometry/ObjectTools.h"
#include "geometry/SizeTools.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/serialization/MeshZonesData.h"
#include "product/ConfigurationHelper.h"
#include "product/ElementHelper.h"
#include "product/OpenworkLayout.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"

namespace {

using Configuration::Product;
using Configuration::TemplateLoader;
using Engine::SceneObject;
using Strings = std::vector<std::string>;
using namespace TemplateTest;

struct ProductCase {
    const char* path;
    const char* type;
    Strings prefixes;
    // Codes the template carries beyond the model's lists (posts, wall parts).
    Strings extraCodes;
    // Every code of the model's list for the product's counts is in the template.
    bool carriesModelCodes;
    Strings templates;
};

void PrintTo(const ProductCase& c, std::ostream* out) { *out << c.path; }

const std::vector<ProductCase>& Cases() {
    static const std::vector<ProductCase> cases = {
        {"3D/Portail/PortailLisse", "Portail", {"Vg", "Vd"}, {"PoteauG", "PoteauD"}, true, {}},
        {"3D/Portail/PortailAjoureBarreaux", "Portail", {"Vg", "Vd"}, {"PoteauG", "PoteauD"}, true, {"Barreau"}},
        {"3D/Portail/PortailSemiAjoure", "Portail", {"Vg", "Vd"}, {"PoteauG", "PoteauD"}, true, {}},
        {"3D/Portillon/PortillonLisse", "Portillon", {"P"}, {"PoteauG", "PoteauD"}, true, {}},
        {"3D/Portillon/PortillonBarreaux", "Portillon", {"P"}, {"PoteauG", "PoteauD"}, true, {"Barreau"}},
        {"3D/PortailCoulissant/CoulissantLames", "PortailCoulissant", {"Cg", "Cd"}, {"PoteauG", "PoteauD"}, true, {"CMh"}},
        {"3D/PortailCoulissant/CoulissantLisse", "PortailCoulissant", {"C"}, {"PoteauG", "PoteauD"}, true, {}},
        {"3D/Cloture/CloturePanneauRigide", "Cloture", {"CL"}, {}, true, {"CLMg", "Barreau"}},
        {"3D/Cloture/ClotureLames", "Cloture", {"CL"}, {}, true, {"CLMg"}},
        {"3D/GardeCorps/GardeCorpsBarreaux", "GardeCorps", {"GC"}, {"GCMg", "GCMd"}, true, {"Barreau"}},
        {"3D/GardeCorps/GardeCorpsVerre", "GardeCorps", {"GC"}, {"GCMg", "GCMd"}, true, {}},
        {"3D/BriseVue/BriseVueLames", "BriseVue", {"BV"}, {}, true, {"BVMg"}},
        {"3D/BriseVue/BriseVueDecor", "BriseVue", {"BV"}, {}, true, {"BVMg"}},
        {"3D/Maconnerie/MuretEnduit", "Maconnerie", {"Vg", "Vd"}, {"MurCorps", "MurChaperon"}, false, {}},
        {"3D/Maconnerie/MuretPierre", "Maconnerie", {"Vg", "Vd"}, {"MurCorps", "MurChaperon"}, false, {}},
        {"3D/Volet/VoletBattantLames", "Volet", {"VBg", "VBd"}, {}, true, {}},
        {"3D/Volet/VoletPersienne", "Volet", {"VBg", "VBd"}, {}, true, {}},
    };
    return cases;
}

bool Contains(const Strings& list, const std::string& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

class TemplateRangeTest : public TemplateFixture, public testing::WithParamInterface<ProductCase> {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        root = TemplateLoader::Instantiate(GetParam().path);
        ASSERT_NE(root, nullptr) << GetParam().path;
        product = root->GetComponent<Product>();
        ASSERT_NE(product, nullptr);
    }

    SceneObject* root = nullptr;
    Product* product = nullptr;
};

TEST_P(TemplateRangeTest, ProductSettingsNameTheProduct) {
    const ProductCase& c = GetParam();
    EXPECT_EQ(product->parameters.strings.GetByID("$type"), c.type);
    EXPECT_EQ(product->type, c.type);
    for (const char* id : {"$gamme", "$model", "$reference"}) EXPECT_FALSE(product->parameters.strings.GetByID(id).empty()) << id;
    EXPECT_GT(product->parameters.floats.GetByID("$width"), 0.0f);
    EXPECT_GT(product->parameters.floats.GetByID("$height"), 0.0f);
    EXPECT_FLOAT_EQ(product->largeur, product->parameters.floats.GetByID("$width"));
    EXPECT_EQ(product->GetConfigPrefixes(), c.prefixes);
    // The product root is what a tap selects.
    EXPECT_EQ(root->layer, 11);
}

TEST_P(TemplateRangeTest, ElementCodesFollowTheProductModel) {
    const ProductCase& c = GetParam();
    const Strings model = product->GetFullElementIDList();
    const Strings present = product->parameters.objects.GetIDList();
    ASSERT_FALSE(present.empty());
    for (const std::string& code : present) {
        const bool infill = code.rfind("R#", 0) == 0;
        EXPECT_TRUE(Contains(model, code) || infill || Contains(c.extraCodes, code)) << code << " is not a code of " << c.type;
        SceneObject* element = product->parameters.objects.GetByID(code).Get();
        ASSERT_NE(element, nullptr) << code;
        EXPECT_TRUE(element->activeInHierarchy()) << code;
        const auto* helper = element->GetComponent<Configuration::ElementHelper>();
        ASSERT_NE(helper, nullptr) << code;
        EXPECT_EQ(helper->productComponentID, code);
        auto* configuration = element->GetComponent<Configuration::ConfigurationHelper>();
        if (infill) {
            EXPECT_EQ(element->name, code) << "infill elements are found by name";
            ASSERT_NE(configuration, nullptr) << code;
            EXPECT_EQ(configuration->id, code);
            configuration->ReadDescription();
            EXPECT_FALSE(configuration->GetDescriptionParameters().GetByID("Domains").empty()) << code << " has no description";
        } else {
            EXPECT_EQ(configuration, nullptr) << code;
        }
    }
    for (const std::string& code : c.extraCodes) EXPECT_TRUE(Contains(present, code)) << code << " missing";
    if (c.carriesModelCodes)
        for (const std::string& code : model) EXPECT_TRUE(Contains(present, code)) << code << " missing from " << c.path;
    else
        for (const std::string& code : model) EXPECT_FALSE(Contains(present, code)) << code;
}

TEST_P(TemplateRangeTest, TemplateObjectsAreInactiveCopies) {
    const ProductCase& c = GetParam();
    EXPECT_EQ(product->parameters.templates.GetIDList(), c.templates);
    for (const std::string& id : c.templates) {
        SceneObject* copy = product->parameters.templates.GetByID(id).Get();
        ASSERT_NE(copy, nullptr) << id;
        EXPECT_FALSE(copy->activeInHierarchy()) << id;
        EXPECT_TRUE(copy->IsChildOf(root));
        EXPECT_GT(Quorvel::Tools::SizeTools::GetSize(copy, false).x, 0.0f) << id << " has no mesh to measure";
    }
}

TEST_P(TemplateRangeTest, EveryDomainIsARectangleBoundedByMembers) {
    ASSERT_EQ(product->domains.list.empty(), !GetParam().carriesModelCodes);
    for (const auto& domain : product->domains.list) {
        ASSERT_NE(domain, nullptr);
        for (const char* side : {"bottom", "exterior", "top", "interior"}) {
            const std::string code = domain->GetDomainElement(side);
            EXPECT_NE(product->parameters.objects.GetByID(code).Get(), nullptr) << domain->reference << " " << side << " " << code;
        }
        const auto rect = domain->GetDomainRect(product->parameters.objects);
        EXPECT_GT(rect.rect.width, 0.01f) << domain->reference;
        EXPECT_GT(rect.rect.height, 0.01f) << domain->reference;
    }
}

TEST_P(TemplateRangeTest, DescriptionsResolveToRectangles) {
    int described = 0;
    const auto& ids = product->parameters.strings.GetIDList();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        if (id.rfind("R#", 0) != 0) continue;
        ++described;
        const Description description = Parse(product->parameters.strings.GetValuesList()[i]);
        // Zones are named as the catalogue's menu lists them.
        EXPECT_EQ(description.Get("Zone").rfind("Z#", 0), 0u) << id;
        const std::string type = description.Get("Type");
        EXPECT_TRUE(type.rfind("Tole", 0) == 0 || type.rfind("Panneau", 0) == 0 || type == "Ajoure") << id << ": " << type;
        std::string error;
        const Engine::Rect own = DomainsRect(*product, description.Get("Domains"), error);
        EXPECT_TRUE(error.empty()) << id << ": " << error;
        EXPECT_GT(own.width, 0.01f) << id;
        EXPECT_GT(own.height, 0.01f) << id;
        const Engine::Rect linked = LinkedRect(*product, description.Get("Linked"), error);
        EXPECT_TRUE(error.empty()) << id << ": " << error;
        EXPECT_GE(linked.width, own.width - 1e-4f) << id << ": the pattern spans at least the element";
        EXPECT_GT(linked.height, 0.01f) << id;
        EXPECT_NE(Quorvel::Tools::ObjectTools::FindObjectInChildren(id, root), nullptr) << id << " has no object of its name";
    }
    EXPECT_EQ(described > 0, GetParam().carriesModelCodes);
    EXPECT_FALSE(product->GetZones(true).empty());
}

// In an unmirrored frame the infill element stands at its domain's corner and fills it.
TEST_P(TemplateRangeTest, InfillElementsFillTheirFields) {
    const auto& ids = product->parameters.strings.GetIDList();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        if (id.rfind("R#", 0) != 0) continue;
        SceneObject* element = product->parameters.objects.GetByID(id).Get();
        ASSERT_NE(element, nullptr) << id;
        if (Quorvel::Tools::SizeTools::GetScale(element, false).x < 0) continue;
        const Description description = Parse(product->parameters.strings.GetValuesList()[i]);
        std::string error;
        const Engine::Rect rect = DomainsRect(*product, description.Get("Domains"), error);
        ASSERT_GT(element->GetChildCount(), 0) << id;
        const bool strip = id.back() == 'E';
        EXPECT_NEAR(element->GetLocalPosition().x, rect.x, 1e-4f) << id;
        if (!strip) {
            EXPECT_NEAR(element->GetLocalPosition().y, rect.y, 1e-4f) << id;
        }
        SceneObject* first = element->GetChild(0);
        if (description.Get("Type") == "Ajoure") {
            // One row of bars under its handler.
            ASSERT_EQ(element->GetChildCount(), 1) << id;
            ASSERT_NE(first->GetComponent<Configurator::OpenworkHandler>(), nullptr) << id;
            ASSERT_GT(first->GetChildCount(), 0) << id;
            for (int b = 0; b < first->GetChildCount(); ++b) {
                SceneObject* bar = first->GetChild(b);
                EXPECT_NEAR(bar->GetLocalScale().y, rect.height, 1e-4f) << id;
                EXPECT_GT(bar->GetLocalPosition().x, 0.0f) << id;
                EXPECT_LT(bar->GetLocalPosition().x, rect.width) << id;
            }
        } else {
            EXPECT_NEAR(first->GetLocalScale().x, rect.width, 1e-4f) << id;
            if (!strip) {
                EXPECT_NEAR(first->GetLocalScale().y, rect.height, 1e-4f) << id;
            }
            EXPECT_NE(first->GetComponent<Engine::MeshHolder>(), nullptr) << id;
        }
    }
}

// Each openwork row is what the bar spacing rules make of its field and wanted gap: laying it out
// again by the rules (in a mirrored leaf too) changes neither count nor height and moves no bar
// further than the rules' rounding of the gap to a hundredth of a millimetre adds up to.
TEST_P(TemplateRangeTest, OpenworkRowsAreWhatTheSpacingRulesLayOut) {
    const auto& ids = product->parameters.strings.GetIDList();
    int rows = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Description description = Parse(product->parameters.strings.GetValuesList()[i]);
        if (description.Get("Type") != "Ajoure") continue;
        const std::string& id = ids[i];
        SceneObject* element = product->parameters.objects.GetByID(id).Get();
        ASSERT_NE(element, nullptr) << id;
        Configurator::OpenworkHandler* handler = Configurator::OpenworkLayout::Find(*element);
        ASSERT_NE(handler, nullptr) << id;
        ++rows;
        SceneObject* row = handler->GetObject();
        std::vector<Engine::Vector3> before;
        for (int b = 0; b < row->GetChildCount(); ++b) before.push_back(row->GetChild(b)->GetPosition());
        const std::string name = row->name;
        std::string error;
        const Engine::Rect rect = DomainsRect(*product, description.Get("Domains"), error);
        ASSERT_TRUE(Configurator::OpenworkLayout::Fit(*handler, *product, rect.width, rect.height)) << id;
        EXPECT_EQ(row->name, name) << id;
        ASSERT_EQ(row->GetChildCount(), static_cast<int>(before.size())) << id;
        for (int b = 0; b < row->GetChildCount(); ++b) {
            SceneObject* bar = row->GetChild(b);
            EXPECT_LT((bar->GetPosition() - before[static_cast<std::size_t>(b)]).Magnitude(), 1e-4f) << id << " bar " << b;
            EXPECT_NEAR(bar->GetLocalScale().y, rect.height, 1e-5f) << id << " bar " << b;
            EXPECT_NEAR(std::fabs(bar->GetLocalScale().x), 1.0f, 1e-5f) << id << " bar " << b;
        }
    }
    if (std::string(GetParam().path).find("Barreaux") != std::string::npos) {
        EXPECT_GT(rows, 0);
    }
}

// The members a form bends (the top rail, and the intermediate rail of a leaf with one) carry ten
// zones along their length, read back from their mesh-data file.
TEST_P(TemplateRangeTest, BendingRailsCarryTenZones) {
    if (!GetParam().carriesModelCodes) {
        // Walls have no rails and nothing of them bends.
        for (Engine::MeshHolder* holder : root->GetComponentsInChildren<Engine::MeshHolder>(true))
            EXPECT_FALSE(std::filesystem::exists(AssetsRoot() / "meshData" / (holder->GetSharedMesh()->name + ".dat")))
                << holder->GetSharedMesh()->name;
        return;
    }
    for (const std::string& prefix : product->GetConfigPrefixes()) {
        Strings rails, stiles;
        product->GetDomainElementIDLists(prefix, rails, stiles);
        for (std::size_t k = 1; k < rails.size(); ++k) {
            SceneObject* rail = product->parameters.objects.GetByID(rails[k]).Get();
            ASSERT_NE(rail, nullptr) << rails[k];
            const auto& mesh = rail->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
            ASSERT_NE(mesh, nullptr);
            const auto data = Engine::MeshZonesData::ReadFile(AssetsRoot() / "meshData" / (mesh->name + ".dat"));
            ASSERT_TRUE(data.Ok()) << mesh->name << ": " << data.Error();
            ASSERT_TRUE(data.GetValue().zones.has_value());
            EXPECT_EQ(data.GetValue().zones->size(), 10u) << mesh->name;
            EXPECT_EQ(data.GetValue().vertices->size(), static_cast<std::size_t>(mesh->GetVertexCount())) << mesh->name;
            // Zone 0 at the start of the rail, zone 9 at its end.
            EXPECT_NEAR(mesh->GetVertices()[static_cast<std::size_t>((*data.GetValue().zones)[0]->front())].y, 0.0f, 1e-5f);
            EXPECT_NEAR(mesh->GetVertices()[static_cast<std::size_t>((*data.GetValue().zones)[9]->front())].y, mesh->GetBounds().GetMax().y, 1e-5f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Range, TemplateRangeTest, testing::ValuesIn(Cases()), [](const testing::TestParamInfo<ProductCase>& info) {
    std::string name = info.param.path;
    name = name.substr(name.find_last_of('/') + 1);
    return name;
});

TEST_F(TemplateFixture, EveryGeneratedTemplateHasItsCase) {
    std::set<std::string> listed;
    for (const ProductCase& c : Cases()) listed.insert(c.path);
    for (const std::string& path : ProductTemplatePaths()) EXPECT_TRUE(listed.count(path)) << path << " has no test case";
    EXPECT_EQ(ProductTemplatePaths().size(), listed.size());
}

}  // namespace
