#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/Domain.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "product/DynamicParameters.h"
#include "product/ElementHelper.h"
#include "product/ElementProperties.h"
#include "product/Filling.h"
#include "product/GateData.h"
#include "product/Product.h"
#include "ProductTestScene.h"

namespace {

using Codes = std::vector<std::string>;
using Configuration::Domain;
using Configuration::ElementHelper;
using Configuration::Product;
using Engine::SceneObject;
using Engine::Vector3;
using ProductTest::MakeBox;
using ProductTest::MakeElement;

class ProductTestBase : public testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Log::Capture log;
};

// ---- zones ----

struct ZoneCase {
    const char* label;
    std::vector<std::pair<const char*, const char*>> strings;
    Codes limited;
    Codes unlimited;
};

class Zones : public ProductTestBase, public testing::WithParamInterface<ZoneCase> {};

TEST_P(Zones, ComeFromTheZoneEntriesOfTheDescriptions) {
    const ZoneCase& c = GetParam();
    Product* product = Engine::CreateObject("Root")->AddComponent<Product>();
    for (const auto& [id, value] : c.strings) product->parameters.strings.Register(id, value);
    EXPECT_EQ(product->GetZones(true), c.limited);
    EXPECT_EQ(product->GetZones(false), c.unlimited);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, Zones,
    testing::Values(
        ZoneCase{"NoDescription", {}, {"Z#All"}, {"Z#All"}},
        ZoneCase{"NoZoneEntry", {{"$type", "Portail"}, {"R#Panel", "Type@Tole|Domains@D1"}}, {"Z#All"}, {"Z#All"}},
        ZoneCase{"ZoneFirstOrLater",
                 {{"R#Left", "Zone@Z#1|Type@Tole"}, {"$type", "Portail"}, {"R#Right", "Type@Panneau|Domains@D2|Zone@Z#2"}},
                 {"Z#1", "Z#2"},
                 {"Z#1", "Z#2", "Z#All"}},
        ZoneCase{"SharedZoneOncePerElement",
                 {{"R#A", "Zone@Z#1|Type@Tole"}, {"R#B", "Zone@Z#1"}},
                 {"Z#1", "Z#1"},
                 {"Z#1", "Z#1", "Z#All"}},
        ZoneCase{"ZoneKeyInsideAnEntry", {{"R#A", "Type@Tole|MyZone@Z#9"}, {"R#B", "Linked@Zone@Z#3"}}, {"Z#All"}, {"Z#All"}},
        ZoneCase{"FirstZoneEntryOnly", {{"R#A", "Zone@Z#1|Zone@Z#2"}}, {"Z#1"}, {"Z#1", "Z#All"}},
        ZoneCase{"ZoneWithoutName", {{"R#A", "Zone@|Type@Tole"}}, {""}, {"", "Z#All"}}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.label); });

TEST_F(ProductTestBase, EachZoneFoundIsLogged) {
    Product* product = Engine::CreateObject("Root")->AddComponent<Product>();
    product->parameters.strings.Register("R#A", "Zone@Z#1");
    product->parameters.strings.Register("R#B", "Type@Tole|Zone@Z#2|Zone@Z#5");
    product->parameters.strings.Register("R#C", "Linked@Zone@Z#9");
    product->parameters.strings.Register("R#D", "Zone@Z#1|Type@Panneau");
    log.Clear();
    product->GetZones(false);
    // One line per element that names a zone, in order; a shared zone once per element; nothing
    // for a "Zone@" inside a piece, a later zone entry or the all-zones group added at the end.
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, Engine::Log::Level::Info) << line.text;
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone found : Z#1", "Zone found : Z#2", "Zone found : Z#1"}));
}

// ---- data model ----

TEST_F(ProductTestBase, NewProductHasEmptyBagsAndDomains) {
    Product* product = Engine::CreateObject("Root")->AddComponent<Product>();
    EXPECT_TRUE(product->type.empty());
    EXPECT_EQ(product->largeur, 0.0f);
    EXPECT_EQ(product->talonDuHaut, 0.0f);
    EXPECT_TRUE(product->parameters.ints.idList.empty());
    EXPECT_TRUE(product->parameters.floats.idList.empty());
    EXPECT_TRUE(product->parameters.strings.idList.empty());
    EXPECT_TRUE(product->parameters.objects.idList.empty());
    EXPECT_TRUE(product->parameters.templates.idList.empty());
    EXPECT_FALSE(product->parameters.objects.onlyTemplates);
    EXPECT_TRUE(product->parameters.templates.onlyTemplates);
    EXPECT_TRUE(product->domains.list.empty());
    EXPECT_TRUE(product->editorTools.idList.empty());
}

TEST(ProductRecords, FillingKeepsItsTypeAndHasNoContentYet) {
    Configuration::Filling filling("Tole");
    EXPECT_EQ(filling.type, "Tole");
    EXPECT_FALSE(filling.contentDescription.has_value());
    filling.contentDescription.emplace();
    filling.contentDescription->strings.Register("Couleur", "RAL 9016");
    EXPECT_EQ(filling.contentDescription->strings.GetByID("Couleur"), "RAL 9016");
}

TEST(ProductRecords, GateDataStoresTheListsItIsGiven) {
    const Configuration::GateData empty;
    EXPECT_TRUE(empty.zonesGate.empty());
    EXPECT_TRUE(empty.gateObj.empty());

    Configuration::GateData::GateObject object;
    object.nameTemplate = "VgTh";
    object.transform.position = Configurator::SerializableVector3(1, 2, 3);
    object.vertex = {Configurator::SerializableVector3(0, 0, 0), Configurator::SerializableVector3(1, 0, 0)};
    const Configuration::GateData gate({{{0}, "Laque"}}, {object});
    ASSERT_EQ(gate.zonesGate.size(), 1u);
    EXPECT_EQ(gate.zonesGate[0].objInZone, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(gate.zonesGate[0].nameMaterial, "Laque");
    ASSERT_EQ(gate.gateObj.size(), 1u);
    EXPECT_EQ(gate.gateObj[0].nameTemplate, "VgTh");
    EXPECT_EQ(gate.gateObj[0].vertex.size(), 2u);
    const Configuration::Data& base = gate;
    EXPECT_NE(dynamic_cast<const Configuration::GateData*>(&base), nullptr);
}

TEST_F(ProductTestBase, ElementHelperStartsWithoutCodeRectangleOrShape) {
    const ElementHelper* helper = Engine::CreateObject("VgTh")->AddComponent<ElementHelper>();
    EXPECT_TRUE(helper->productComponentID.empty());
    EXPECT_EQ(helper->defaultDomainData.rect.width, 0.0f);
    EXPECT_EQ(helper->defaultDomainData.z, 0.0f);
    EXPECT_TRUE(helper->shapeData.empty());
}

// ---- the object table ----

// A swing-gate leaf: root "Portail" with the product, a leaf object "Vg" holding its two rails and
// two stiles, a right leaf "Vd", and a spare element on an inactive object.
class GateHierarchy : public ProductTestBase {
protected:
    void SetUp() override {
        root = Engine::CreateObject("Portail");
        product = root->AddComponent<Product>();
        product->parameters.strings.Register("$type", "Portail");
        SceneObject* leftLeaf = Engine::CreateObject("Vg", root);
        bottom = MakeElement("VgTb", leftLeaf, {-0.02f, 0, 0}, {0.03f, 1, 0.05f});
        top = MakeElement("VgTh", leftLeaf, {-0.02f, 0, 0}, {0.03f, 1, 0.05f});
        outer = MakeElement("VgMp", leftLeaf, {-0.05f, 0, 0}, {0.05f, 2, 0.05f});
        closing = MakeElement("VgMb", leftLeaf, {-0.05f, 0, 0}, {0.05f, 2, 0.05f});
        top->SetLocalPosition({0, 2, 0});
        closing->SetLocalPosition({1, 0, 0});
        SceneObject* rightLeaf = Engine::CreateObject("Vd", root);
        rightStile = MakeElement("VdMp", rightLeaf, {-0.05f, 0, 0}, {0.05f, 2, 0.05f});
        rightLeaf->SetLocalScale({-1, 1, 1});
        SceneObject* spare = Engine::CreateObject("Spare", root);
        MakeElement("VgMi", spare, {0, 0, 0}, {1, 1, 1});
        spare->SetActive(false);
    }

    SceneObject* root = nullptr;
    Product* product = nullptr;
    SceneObject* bottom = nullptr;
    SceneObject* top = nullptr;
    SceneObject* outer = nullptr;
    SceneObject* closing = nullptr;
    SceneObject* rightStile = nullptr;
};

TEST_F(GateHierarchy, UpdateObjectsRegistersActiveElementsInHierarchyOrder) {
    product->parameters.objects.Register("Old", Engine::Ref<SceneObject>(root));
    product->parameters.UpdateObjects(*product);
    EXPECT_EQ(product->parameters.objects.idList, (Codes{"VgTb", "VgTh", "VgMp", "VgMb", "VdMp"}));
    EXPECT_EQ(product->parameters.objects.GetByID("VgTh").Get(), top);
    EXPECT_EQ(product->parameters.objects.GetByID("VdMp").Get(), rightStile);
    EXPECT_FALSE(product->parameters.objects.GetByID("VgMi"));
}

TEST_F(GateHierarchy, RepeatedCodeKeepsItsPlaceAndTakesTheLaterObject) {
    SceneObject* secondTop = MakeElement("VgTh", rightStile->GetParent(), {0, 0, 0}, {1, 1, 1});
    product->parameters.UpdateObjects(*product);
    EXPECT_EQ(product->parameters.objects.idList, (Codes{"VgTb", "VgTh", "VgMp", "VgMb", "VdMp"}));
    EXPECT_EQ(product->parameters.objects.GetByID("VgTh").Get(), secondTop);
}

TEST_F(GateHierarchy, EveryMemberOfTheLeafIsFoundByItsCode) {
    product->parameters.UpdateObjects(*product);
    Codes horizontal;
    Codes vertical;
    product->GetDomainElementIDLists("Vg", horizontal, vertical);
    for (const Codes* codes : {&horizontal, &vertical})
        for (const std::string& code : *codes) EXPECT_TRUE(product->parameters.objects.GetByID(code)) << code;
    const Codes full = product->GetFullElementIDList();
    EXPECT_EQ(full.size(), 16u);
    EXPECT_FALSE(product->parameters.objects.GetByID("Ggs"));
}

TEST_F(GateHierarchy, DomainLimitsReadTheZoneOffsetsOfTheMembers) {
    product->parameters.UpdateObjects(*product);
    product->domains.Add(std::make_shared<Domain>("VgD", "VgTb", "VgMp", "VgTh", "VgMb"));
    Configuration::ElementProperties::SetZoneOffsetData(top, 2, {0, 0.1f, 0});
    Configuration::ElementProperties::SetZoneOffsetData(closing, 0, {-0.2f, 0, 0});

    const auto limits = product->domains.Get("VgD")->GetDomainLimits(product->parameters.objects);
    ASSERT_EQ(limits.topOffsetData.size(), 1u);
    EXPECT_EQ(limits.topOffsetData[0], Configuration::ZoneOffsetData(2, {0, 0.1f, 0}));
    ASSERT_EQ(limits.interiorOffsetData.size(), 1u);
    EXPECT_EQ(limits.interiorOffsetData[0].zoneID, 0);
    EXPECT_TRUE(limits.exteriorOffsetData.empty());
    EXPECT_TRUE(limits.bottomOffsetData.empty());
}

TEST_F(GateHierarchy, CopyPointsAtItsOwnElementsAndOwnsItsDomains) {
    SceneObject* stileTemplate = MakeBox("CMhTemplate", nullptr, {0, 0, 0}, {1, 1, 1});
    product->parameters.templates.Register("VgMi", Engine::Ref<SceneObject>(stileTemplate));
    product->parameters.UpdateObjects(*product);
    product->domains.Add(std::make_shared<Domain>("VgD", "VgTb", "VgMp", "VgTh", "VgMb"));

    SceneObject* copyRoot = Engine::Instantiate(root);
    auto* copy = copyRoot->GetComponent<Product>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->parameters.objects.idList, product->parameters.objects.idList);
    for (std::size_t i = 0; i < copy->parameters.objects.valuesList.size(); ++i) {
        SceneObject* element = copy->parameters.objects.valuesList[i].Get();
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->IsChildOf(copyRoot)) << copy->parameters.objects.idList[i];
        EXPECT_EQ(element->name, product->parameters.objects.valuesList[i]->name);
    }
    EXPECT_EQ(copy->parameters.templates.GetByID("VgMi").Get(), stileTemplate);

    ASSERT_EQ(copy->domains.list.size(), 1u);
    EXPECT_NE(copy->domains.list[0], product->domains.list[0]);
    copy->domains.list[0]->AddDomainElement("top", "VgTi");
    EXPECT_EQ(product->domains.Get("VgD")->GetDomainElement("top"), "VgTh");
    EXPECT_EQ(copy->domains.Get("VgD")->GetDomainElement("top"), "VgTi");
}

TEST(ConfigurationParameters, AllFiveBagsStartEmpty) {
    const Configuration::DynamicParameters bags;
    EXPECT_TRUE(bags.ints.idList.empty());
    EXPECT_TRUE(bags.floats.idList.empty());
    EXPECT_TRUE(bags.strings.idList.empty());
    EXPECT_TRUE(bags.objects.idList.empty());
    EXPECT_TRUE(bags.templates.idList.empty());
    EXPECT_FALSE(bags.objects.onlyTemplates);
    EXPECT_TRUE(bags.templates.onlyTemplates);
}

}  // namespace
