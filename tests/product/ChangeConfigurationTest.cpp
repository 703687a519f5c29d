// Selections applied to a small two-zone product: what is recorded per zone, the waiting list and
// its replay order, which elements each branch changes, the pattern rectangle of linked domains,
// and the selections that are refused.
#include "product/ChangeConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "geometry/ObjectTools.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/Product.h"
#include "product/ProductTestScene.h"

namespace {

using Configuration::ChangeConfiguration;
using Configuration::Product;
using Configuration::ResourceType;
using Engine::Color;
using Engine::Vector3;
using Quorvel::DynamicParameters::StringParameters;

const Color kBlack(0, 0, 0, 1);
const Color kLightGrey(0.78f, 0.78f, 0.78f, 1);
const Color kWhite(1, 1, 1, 1);

StringParameters Row(const std::string& ref, const std::string& texture, const std::string& channel) {
    StringParameters row;
    row.Register("ref", ref);
    row.Register("texture", texture);
    row.Register("tailleX", "1");
    row.Register("tailleY", "1");
    row.Register("channel", channel);
    row.Register("alignment", "uv");
    return row;
}

// An object under parent drawn with the named materials, each black at first.
Engine::SceneObject* Rendered(const std::string& name, Engine::SceneObject* parent, const std::vector<std::string>& materials) {
    Engine::SceneObject* object = ProductTest::MakeBox(name, parent, Vector3(0, 0, 0), Vector3(1, 1, 0));
    std::vector<std::shared_ptr<Engine::Material>> list;
    for (const auto& name : materials) {
        auto material = std::make_shared<Engine::Material>(name, Engine::Material::kStandardShader);
        material->SetColor("_Color", kBlack);
        list.push_back(material);
    }
    object->AddComponent<Engine::MeshRendererComponent>()->SetSharedMaterials(list);
    return object;
}

class ChangeConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        auto* textures = Engine::CreateObject("Textures")->AddComponent<TextureManager>();
        TextureManager::instance = textures;
        textures->SetTextureParameters({Row("RAL7016", "(55,60,65)", "_DetailAlbedoMap"), Row("tap_2s18mm", "(200,200,200)", ""),
                                        Row("taa_lignesF", "(90,90,90)", ""), Row("pleine", "(255,255,255)", ""),
                                        Row("tp_aucun", "(255,255,255)", ""), Row("bois", "(120,80,40)", ""),
                                        Row("lame_verticale", "(150,100,60)", "")});
        changes = Engine::CreateObject("Configuration")->AddComponent<ChangeConfiguration>();
        product = BuildProduct(true);
    }

    // A swing gate with sheets in zones Z1 and Z2 (or none), a panel linked to two domains, a
    // frame whose hardware material ends with "$", and two domains side by side.
    Product* BuildProduct(bool zones) {
        Engine::SceneObject* root = Engine::CreateObject("Portail");
        Product* made = root->AddComponent<Product>();
        const std::string z1 = zones ? "Zone@Z1|" : "", z2 = zones ? "Zone@Z2|" : "";
        auto& strings = made->parameters.strings;
        strings.Register("$type", "Portail");
        strings.Register("R#1", z1 + "Type@Tole:tal:tap|Domains@D1|Linked@D1");
        strings.Register("R#2", z2 + "Type@Tole|Domains@D2|Linked@D2");
        strings.Register("R#3", z1 + "Type@Tole:taa:entreLames|Domains@D1|Linked@D1");
        strings.Register("L#1", z1 + "Type@Panneau|Domains@D1|Linked@D1\xC2\xB2" "D2");
        strings.Register("R#9", z1 + "Type@Tole|Domains@D1");  // described, but not in the product
        for (const char* sheet : {"R#1", "R#2", "R#3"}) Rendered(sheet, root, {"tole_centrale", "tole_ext", "tole_int"});
        Rendered("L#1", root, {"pan_lame"});
        Rendered("Cadre", root, {"cadre", "quincaillerie$"});
        // D1 right of D2: stiles 0.1 wide at x = 2 and 3 (D1), 0 and 1 (D2); rails at y = 0 and 1.
        const auto member = [root](const std::string& code, float x, float y) {
            ProductTest::MakeElement(code, root, Vector3(-0.05f, 0, 0), Vector3(0.05f, 1, 0))->SetLocalPosition(Vector3(x, y, 0));
        };
        member("S1", 2, 0), member("S2", 3, 0), member("S3", 0, 0), member("S4", 1, 0), member("Tb", 0, 0), member("Th", 0, 1);
        made->domains.Add("D1", "S1", "S2", "Th", "Tb");
        made->domains.Add("D2", "S3", "S4", "Th", "Tb");
        made->parameters.UpdateObjects(*made);
        return made;
    }

    Color ColourOf(Product* of, const std::string& element, const std::string& material) const {
        for (const auto& m : Quorvel::Tools::ObjectTools::FindObjectInChildren(element, of->GetObject())->GetComponent<Engine::MeshRendererComponent>()->GetSharedMaterials())
            if (m->name == material) return m->GetColor("_Color");
        ADD_FAILURE() << element << " has no " << material;
        return {};
    }
    std::shared_ptr<Engine::Material> MaterialOf(Product* of, const std::string& element, const std::string& material) const {
        for (const auto& m : Quorvel::Tools::ObjectTools::FindObjectInChildren(element, of->GetObject())->GetComponent<Engine::MeshRendererComponent>()->GetSharedMaterials())
            if (m->name == material) return m;
        return nullptr;
    }
    std::map<std::string, std::string> Recorded() const {
        std::map<std::string, std::string> recorded;
        const auto& list = changes->selectedParameterList;
        for (std::size_t i = 0; i < list.idList.size(); ++i) recorded[list.idList[i]] = list.valuesList[i].list->front();
        return recorded;
    }

    Engine::Runtime runtime;
    Engine::Log::Capture log;
    ChangeConfiguration* changes = nullptr;
    Product* product = nullptr;
};

TEST_F(ChangeConfigurationTest, AZoneSelectionSpreadsTheWholeProductValueAndChangesOnlyItsZone) {
    changes->ActiveProduct(product);
    changes->ApplySelection("toles", "taa_lignesF");
    EXPECT_EQ(Recorded(), (std::map<std::string, std::string>{{"toles", "taa_lignesF"}}));

    changes->ApplySelection("toles@Z1", "tap_2s18mm");
    EXPECT_EQ(Recorded(), (std::map<std::string, std::string>{{"toles@Z1", "tap_2s18mm"}, {"toles@Z2", "taa_lignesF"}}));
    // "tap": light grey centre sheets of zone Z1 elements whose type lists "tap".
    EXPECT_EQ(ColourOf(product, "R#1", "tole_centrale"), kLightGrey);
    EXPECT_EQ(ColourOf(product, "R#2", "tole_centrale"), kBlack);  // zone Z2
    EXPECT_EQ(ColourOf(product, "R#3", "tole_centrale"), kBlack);  // lists "taa" only
}

TEST_F(ChangeConfigurationTest, AllZonesOnAProductWithoutZonesWidensLaterPlainSelections) {
    Product* plain = BuildProduct(false);
    changes->ActiveProduct(plain);
    changes->ApplySelection("toles@Z#All", "taa_lignesF");
    EXPECT_EQ(Recorded(), (std::map<std::string, std::string>{{"toles@Z#All", "taa_lignesF"}}));
    changes->ApplySelection("toles", "tap_2s18mm");
    EXPECT_EQ(Recorded(), (std::map<std::string, std::string>{{"toles@Z#All", "tap_2s18mm"}}));
    EXPECT_EQ(ColourOf(plain, "R#1", "tole_centrale"), kLightGrey);
}

TEST_F(ChangeConfigurationTest, SheetKindsChooseElementsGroupsAndColours) {
    struct Case {
        const char* id;
        const char* value;
        std::vector<std::string> changed;  // element:material now in the case's colour
        Color colour;
    } cases[] = {
        // "taa": white outer sheets; a type without a list of kinds ("R#2") takes every kind.
        {"toles", "taa_lignesF", {"R#2:tole_ext", "R#3:tole_ext"}, kWhite},
        {"toles", "tap_2s18mm", {"R#1:tole_centrale", "R#2:tole_centrale"}, kLightGrey},
        // A sheet group: the elements whose type lists the id; a value without "_" is its own
        // token, and "bois" whitens the outer and inner sheets.
        {"entreLames", "bois", {"R#3:tole_ext", "R#3:tole_int"}, kWhite},
        {"entreLames", "tap_2s18mm", {"R#1:tole_centrale", "R#3:tole_centrale"}, kLightGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.value);
        Product* fresh = BuildProduct(true);
        changes->ActiveProduct(fresh);
        changes->ApplySelection(c.id, c.value);
        for (const char* element : {"R#1", "R#2", "R#3"})
            for (const char* material : {"tole_centrale", "tole_ext", "tole_int"}) {
                const std::string key = std::string(element) + ":" + material;
                const bool changed = std::find(c.changed.begin(), c.changed.end(), key) != c.changed.end();
                EXPECT_EQ(ColourOf(fresh, element, material), changed ? c.colour : kBlack) << key;
            }
    }
}

TEST_F(ChangeConfigurationTest, SharedModeColoursTheSharedMaterialsOfTheChosenElements) {
    changes->materialType = ResourceType::Shared;
    changes->ActiveProduct(product);
    changes->ApplySelection("toles", "tap_2s18mm");
    EXPECT_EQ(ColourOf(product, "R#1", "tole_centrale"), kLightGrey);
    EXPECT_EQ(ColourOf(product, "R#3", "tole_centrale"), kBlack);
    // No texture is placed in this mode.
    EXPECT_EQ(MaterialOf(product, "R#1", "tole_centrale")->GetTexture("_MainTex"), nullptr);
}

TEST_F(ChangeConfigurationTest, ColourNeverReachesMaterialsEndingWithDollar) {
    for (const ResourceType mode : {ResourceType::Instantiated, ResourceType::Shared}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Product* fresh = BuildProduct(true);
        changes->materialType = mode;
        changes->ActiveProduct(fresh);
        changes->ApplySelection("coloris", "RAL7016");
        EXPECT_NE(MaterialOf(fresh, "Cadre", "cadre")->GetTexture("_DetailAlbedoMap"), nullptr);
        EXPECT_EQ(MaterialOf(fresh, "Cadre", "quincaillerie$")->GetTexture("_DetailAlbedoMap"), nullptr);
    }
}

TEST_F(ChangeConfigurationTest, PanelsLinkedToTwoDomainsSpanFromTheLeftOneToTheRightOne) {
    changes->ActiveProduct(product);
    changes->ApplySelection("lames", "lame_verticale");
    // D1 runs from 2.05 to 2.95, D2 (to its left) from 0.05 to 0.95; the height is D1's.
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info,
                                  "Applying lame_verticale to L#1, except for materials named \xC2\xA3 with patternRectangle "
                                  "(x:0.05, y:0.05, width:2.90, height:0.90)"),
              1);
    EXPECT_NE(MaterialOf(product, "L#1", "pan_lame")->GetTexture("_MainTex"), nullptr);
}

TEST_F(ChangeConfigurationTest, SelectionsWaitForAProductAndReplayInOrder) {
    std::vector<std::string> announced;
    changes->onSelectedItem.AddListener([&](const std::string& id, const std::string&) { announced.push_back(id); });
    changes->ApplySelection("coloris", "RAL7016");
    changes->ApplySelection("formes", "E");
    changes->ApplySelection("toles@Z#All", "taa_lignesF");
    changes->ApplySelection("toles@Z2", "tap_2s18mm");
    EXPECT_TRUE(changes->selectedParameterList.idList.empty());
    EXPECT_EQ(changes->waitingList.idList.size(), 4u);
    EXPECT_TRUE(announced.empty());

    changes->ActiveProduct(product);
    EXPECT_TRUE(changes->waitingList.idList.empty());
    EXPECT_EQ(announced, (std::vector<std::string>{"toles@Z2", "toles@Z1", "toles@Z2", "formes", "coloris"}));
    EXPECT_NE(MaterialOf(product, "Cadre", "cadre")->GetTexture("_DetailAlbedoMap"), nullptr);
}

TEST_F(ChangeConfigurationTest, NoProductDiscardsTheWaitingSelections) {
    changes->ApplySelection("coloris", "RAL7016");
    changes->ActiveProduct(nullptr);
    EXPECT_TRUE(changes->waitingList.idList.empty());
    changes->ActiveProduct(product);
    EXPECT_TRUE(changes->selectedParameterList.idList.empty());
    EXPECT_EQ(MaterialOf(product, "Cadre", "cadre")->GetTexture("_DetailAlbedoMap"), nullptr);
}

TEST(ChangeConfigurationOrder, ReplayOrder) {
    struct Case {
        std::vector<std::string> ids;
        std::vector<std::string> replayed;
    } cases[] = {
        {{"coloris", "toles@Z#All", "formes", "toles@Z2"}, {"toles@Z2", "toles@Z#All", "formes", "coloris"}},
        {{"toles@Z1", "toles@Z#All", "toles@Z3"}, {"toles@Z3", "toles@Z1", "toles@Z#All"}},
        // A plain id goes before the zones of its base, so the zones' own values win.
        {{"toles@Z1", "toles", "lames"}, {"toles", "toles@Z1", "lames"}},
        {{"Coloris", "lames", "entreLames"}, {"lames", "entreLames", "Coloris"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> ids = c.ids;
        std::stable_sort(ids.begin(), ids.end(), ChangeConfiguration::ReplaysBefore);
        EXPECT_EQ(ids, c.replayed);
    }
}

TEST_F(ChangeConfigurationTest, SelectionsTheProductCannotTakeChangeNothing) {
    struct Case {
        const char* id;
        const char* value;
    } cases[] = {
        {"coloris", "RAL0000"},          // no such texture
        {"toles", "inconnue_2s"},        // no such texture
        {"toles@Z3", "tap_2s18mm"},      // no sheet in that zone
        {"grilles", "tap_2s18mm"},       // no element tagged with that id
    };
    changes->ActiveProduct(product);
    int raised = 0;
    changes->onSelectionChanged.AddListener([&](const Quorvel::DynamicParameters::StringListParameters&) { ++raised; });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.value);
        log.Clear();
        changes->ApplySelection(c.id, c.value);
        EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, std::string("Selection not applied: ") + c.id + " " + c.value), 1);
    }
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(changes->selectedParameterList.idList.empty());
    for (const char* element : {"R#1", "R#2", "R#3"}) EXPECT_EQ(ColourOf(product, element, "tole_centrale"), kBlack);
    EXPECT_EQ(MaterialOf(product, "Cadre", "cadre")->GetTexture("_DetailAlbedoMap"), nullptr);
}

TEST_F(ChangeConfigurationTest, RegisteringAnnouncesAndAnEmptyValueRemoves) {
    std::vector<std::string> items;
    int changed = 0;
    changes->onSelectedItem.AddListener([&](const std::string& id, const std::string& value) { items.push_back(id + "=" + value); });
    changes->onSelectionChanged.AddListener([&](const Quorvel::DynamicParameters::StringListParameters& list) { changed += static_cast<int>(list.idList.size()); });
    changes->RegisterSelection("coloris", "RAL7016");
    changes->SilentRegisterSelection("lames", "lame_verticale");
    changes->RegisterSelection("coloris", "");
    EXPECT_EQ(items, (std::vector<std::string>{"coloris=RAL7016", "lames=lame_verticale", "coloris="}));
    EXPECT_EQ(changed, 1 + 1);  // one entry after the first, one (lames) after the removal
    EXPECT_EQ(Recorded(), (std::map<std::string, std::string>{{"lames", "lame_verticale"}}));

    // Applied with an empty value, a selection is taken back and no material changes.
    changes->ActiveProduct(product);
    changes->ApplySelection("lames", "");
    EXPECT_TRUE(Recorded().empty());
    EXPECT_EQ(MaterialOf(product, "L#1", "pan_lame")->GetTexture("_MainTex"), nullptr);
}

}  // namespace
