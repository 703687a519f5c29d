// The element description helper and the configuration record.
#include "product/ConfigurationHelper.h"

#include <gtest/gtest.h>

#include "TestCatalogue.h"
#include "catalogue/Database.h"
#include "geometry/ShapeTools.h"
#include "materials/TextureManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/ConfigurationData.h"
#include "product/ComponentKinds.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"
#include "templates/GltfWriter.h"
#include "templates/NodeRecord.h"
#include "support/TestSupport.h"

namespace {

using Configuration::ConfigurationData;
using Configuration::ConfigurationHelper;
using Level = Engine::Log::Level;

// Puts a configuration helper on an element named PMp below a product and checks what the
// description stored under that name does to the materials of the mesh beneath it. The tests
// register a description, add the helper and advance the frames by hand with runtime.Step. Two
// static flags, one for the reshaping queue and one for the texture rows, hold the helper back,
// and both outlive a single test. Further tests cover the record of modifications and a helper
// that arrives with a template.
class ConfigurationHelperTest : public testing::Test {
protected:
    // The catalogue file has to exist before it is opened as db[0]. No helper is added here, so a
    // test can first register its description or hold back one of the two conditions.
    void SetUp() override {
        CatalogueTests::WriteCatalogue(dir / "cat.db", "INSERT INTO T_TEXTURES (ref, texture, tailleX, tailleY) VALUES ('lisse', '(90,90,90)', '1', '1');");
        Quorvel::Database::Database::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
        textures = runtime.CreateObject("Textures")->AddComponent<TextureManager>();
        TextureManager::instance = textures;
        for (const auto& [id, value] : std::vector<std::pair<std::string, std::string>>{
                 {"ref", "lisse"}, {"texture", "(90,90,90)"}, {"tailleX", "1"}, {"tailleY", "1"}, {"channel", "_MainTex"}})
            row.Register(id, value);
        // Handing over the row also meets one of the helpers' two conditions, so a test that wants
        // them to wait for rows has to clear the flag again.
        textures->SetTextureParameters({row});
        product = runtime.CreateObject("Portail");
        productComponent = product->AddComponent<Configuration::Product>();
        // The object's name is the key: the product's strings are looked up under PMp, and another
        // name would not find this description.
        element = runtime.CreateObject("PMp", product);
        Engine::SceneObject* sheet = runtime.CreateObject("Sheet", element);
        sheet->AddComponent<Engine::MeshHolder>();
        renderer = sheet->AddComponent<Engine::MeshRendererComponent>();
        // With a description of type Tole the tole and pan materials are painted and locked, while
        // cadre_c stays as it is.
        renderer->SetSharedMaterials({std::make_shared<Engine::Material>("tole_centrale_a", "Standard"),
                                      std::make_shared<Engine::Material>("pan_b", "Standard"),
                                      std::make_shared<Engine::Material>("cadre_c", "Standard")});
    }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& material : renderer->GetSharedMaterials()) names.push_back(material->name);
        return names;
    }

    // Declared before the runtime and so destroyed after it, which keeps the catalogue's directory
    // in place while the scene objects still exist.
    TestSupport::TempDir dir;
    Engine::Runtime runtime;
    TextureManager* textures = nullptr;
    Quorvel::DynamicParameters::StringParameters row;
    Engine::Log::Capture log;
    Engine::SceneObject* product = nullptr;
    Configuration::Product* productComponent = nullptr;
    Engine::SceneObject* element = nullptr;
    Engine::MeshRendererComponent* renderer = nullptr;
};

TEST_F(ConfigurationHelperTest, DescriptionIsParsedAndItsTextureWordsPaintAndLock) {
    // Pieces are separated by | and split at @. Seul has no @ and leaves no entry; Zone occurs
    // twice, keeps its first place in the list and takes the later value Z2. The value of Type is
    // split again at the colons and gives the three words of configMask.
    productComponent->parameters.strings.Register("PMp", "Zone@Z1|Type@Tole:lisse:rainure|Seul|Anchor@SupD|Zone@Z2");
    auto* helper = element->AddComponent<ConfigurationHelper>();
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_EQ(helper->areaDescriptionParameters.idList, (std::vector<std::string>{"Zone", "Type", "Anchor"}));
    EXPECT_EQ(helper->areaDescriptionParameters.GetByID("Zone"), "Z2");
    EXPECT_EQ(helper->configMask, (std::vector<std::string>{"Tole", "lisse", "rainure"}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"£tole_centrale_a", "£pan_b", "cadre_c"}));
    const auto sheet = renderer->GetSharedMaterials()[0];
    EXPECT_NEAR(sheet->GetColor().r, 0.78f, 1e-5f);
    ASSERT_NE(sheet->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(sheet->GetTexture("_MainTex")->name, "coloris/lisse");
    EXPECT_EQ(renderer->GetSharedMaterials()[2]->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(log.Has(Level::Info, "ADP rainure"));
}

TEST_F(ConfigurationHelperTest, WaitsForTheReshapingQueueToBeIdle) {
    productComponent->parameters.strings.Register("PMp", "Type@Tole:lisse");
    // A pending request keeps the queue busy.
    Quorvel::Tools::MeshModifiers::ShapeTools::isProcessingRequest = true;
    element->AddComponent<ConfigurationHelper>();
    // Three frames are more than the start needs, so an unchanged name shows that the helper is
    // waiting and not merely late.
    for (int i = 0; i < 3; ++i) runtime.Step(0.02f);
    EXPECT_EQ(Names()[0], "tole_centrale_a");
    Quorvel::Tools::MeshModifiers::ShapeTools::isProcessingRequest = false;
    // The helper looks again by itself: one frame after the flag drops is enough, without a new
    // start.
    runtime.Step(0.02f);
    EXPECT_EQ(Names()[0], "£tole_centrale_a");
}

// Scripted runs wait for the helpers: one counts from the product's activation (its start comes a
// frame later) until its description is applied, and a helper switched off while it waits no
// longer counts, so the wait cannot hang.
TEST_F(ConfigurationHelperTest, CountsAsWaitingUntilItsDescriptionIsApplied) {
    using Quorvel::Tools::MeshModifiers::ShapeTools;
    productComponent->parameters.strings.Register("PMp", "Type@Tole:lisse");
    ASSERT_EQ(ConfigurationHelper::WaitingCount(), 0);
    ShapeTools::isProcessingRequest = true;
    element->AddComponent<ConfigurationHelper>();
    // No frame has run yet: adding the component to an active object is enough to count it.
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 1);
    for (int i = 0; i < 3; ++i) runtime.Step(0.02f);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 1);
    ShapeTools::isProcessingRequest = false;
    runtime.Step(0.02f);
    EXPECT_EQ(Names()[0], "£tole_centrale_a");
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 0);

    ShapeTools::isProcessingRequest = true;
    // The product has no string for PMd. Such a helper waits like the others, and its wait ends
    // although there is no description to apply.
    Engine::SceneObject* other = runtime.CreateObject("PMd", product);
    other->AddComponent<ConfigurationHelper>();
    runtime.Step(0.02f);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 1);
    other->SetActive(false);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 0);
    other->SetActive(true);
    ShapeTools::isProcessingRequest = false;
    for (int i = 0; i < 2; ++i) runtime.Step(0.02f);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 0);

    // A helper switched off before its start waits for nothing until it is switched on.
    ShapeTools::isProcessingRequest = true;
    Engine::SceneObject* later = runtime.CreateObject("PMl", product);
    auto* off = later->AddComponent<ConfigurationHelper>();
    // Switched off before a frame has run, so its start is still to come. The count must let go of
    // the helper now and take it back as soon as it is enabled, before the next step.
    off->SetEnabled(false);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 0);
    runtime.Step(0.02f);
    off->SetEnabled(true);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 1);
    ShapeTools::isProcessingRequest = false;
    for (int i = 0; i < 2; ++i) runtime.Step(0.02f);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 0);

    // A copy lives its own life: it waits and applies again.
    Engine::SceneObject* copy = runtime.Instantiate(element, product);
    // The original has already applied its description, yet that state must not carry over, or the
    // copy would not be counted here.
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 1);
    runtime.Step(0.02f);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 0);
    ASSERT_NE(copy, nullptr);
}

// Placed before the catalogue's texture rows arrive, every texture would take the default row.
TEST_F(ConfigurationHelperTest, WaitsForTheTextureRows) {
    productComponent->parameters.strings.Register("PMp", "Type@Tole:lisse");
    TextureManager::initialized = false;
    element->AddComponent<ConfigurationHelper>();
    for (int i = 0; i < 3; ++i) runtime.Step(0.02f);
    EXPECT_EQ(Names()[0], "tole_centrale_a");
    textures->SetTextureParameters({row});
    runtime.Step(0.02f);
    EXPECT_EQ(Names()[0], "£tole_centrale_a");
    EXPECT_EQ(renderer->GetSharedMaterials()[0]->GetTexture("_MainTex")->name, "coloris/lisse");

    // A request that brought nothing (the catalogue cannot be read) does not keep it waiting.
    TextureManager::initialized = false;
    Engine::SceneObject* other = runtime.CreateObject("PMp", product);
    other->AddComponent<ConfigurationHelper>();
    runtime.Step(0.02f);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 1);
    textures->LaunchDbRequest();
    runtime.Step(0.02f);
    EXPECT_EQ(ConfigurationHelper::WaitingCount(), 0);
}

TEST_F(ConfigurationHelperTest, WithoutAProductAboveNothingIsRead) {
    Engine::SceneObject* loose = runtime.CreateObject("PMp");
    // The text is registered under the loose object's very name, so its empty description comes
    // from the missing product above it and not from a failed lookup.
    productComponent->parameters.strings.Register("PMp", "Type@Tole:lisse");
    auto* helper = loose->AddComponent<ConfigurationHelper>();
    // The product on the object itself does not count: only ancestors.
    auto* self = product->AddComponent<ConfigurationHelper>();
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_EQ(helper->areaDescription, "");
    EXPECT_TRUE(helper->configMask.empty());
    EXPECT_EQ(self->areaDescription, "");
    EXPECT_EQ(Names()[0], "tole_centrale_a");
}

TEST(ConfigurationDataTest, RecordsModificationsOfTheActiveProduct) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    auto* data = runtime.CreateObject("Config")->AddComponent<ConfigurationData>();
    ASSERT_EQ(ConfigurationData::instance, data);
    // Nothing happens without a record.
    data->RegisterModification("coloris", "RAL7016");
    int saved = 0;
    data->onSaveModifiedConfiguration.AddPersistentListener([&](Configurator::ModifiedElement&) { ++saved; });
    data->SaveModifiedConfiguration();
    EXPECT_EQ(saved, 0);

    // The text form reverses the bytes of the first three groups and keeps the last eight in
    // order: 33 22 11 00 becomes 00112233, 55 44 becomes 4455, 77 66 becomes 6677, and 88 99 stays
    // 8899.
    const std::array<unsigned char, 16> id = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};
    ConfigurationData::SetupNewConfiguration(id, "Portail/Tradition/PortailAjoureBarreaux");
    ASSERT_NE(data->activeProduct, nullptr);
    EXPECT_EQ(data->activeProduct->configID, "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(data->activeProduct->productReference, "Portail/Tradition/PortailAjoureBarreaux");
    data->RegisterModification("coloris", "RAL7016");
    data->RegisterModification("formes", "droite");
    // An empty value takes the entry out again, so formes disappears although droite was recorded
    // just before.
    data->RegisterModification("formes", "");
    EXPECT_EQ(data->activeProduct->modifications.idList, std::vector<std::string>{"coloris"});
    data->SaveModifiedConfiguration();
    // The earlier save without a record was dropped, not kept for later, so the listener has fired
    // once and not twice.
    EXPECT_EQ(saved, 1);
    data->ClearActiveProduct();
    EXPECT_EQ(data->activeProduct, nullptr);
    EXPECT_TRUE(log.Has(Level::Info, "Clearing ActiveProduct"));
}

}  // namespace

namespace {

// Templates place helpers on their elements; the description comes from the product above.
TEST_F(ConfigurationHelperTest, ATemplateCanCarryTheHelper) {
    // The kinds have to be registered before the build, which meets Product and
    // ConfigurationHelper as names in the template.
    Configuration::RegisterComponentKinds();
    Quorvel::Templates::NodeRecord root("Gate");
    root.AddComponent("Product", {{"strings", nlohmann::json::array({nlohmann::json::array({"PMp", "Type@Tole:lisse"})})}});
    Quorvel::Templates::NodeRecord element("PMp");
    element.AddComponent("ConfigurationHelper", {{"id", "zone 1"}});
    root.Add(element);
    std::string error;
    const std::string text = Quorvel::Templates::GltfWriter::WriteText(root, {}, error);
    ASSERT_TRUE(error.empty()) << error;
    Engine::SceneObject* built =
        Configuration::TemplateLoader::BuildFromBytes(std::vector<std::uint8_t>(text.begin(), text.end()), "helper");
    // A failed build gives null, so the captured log lines are added to the test's output before
    // the assertion below ends it.
    if (!built)
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    ASSERT_NE(built, nullptr);
    auto* helper = built->GetChild(0)->GetComponent<ConfigurationHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->id, "zone 1");
    runtime.Step(0.02f);
    runtime.Step(0.02f);
    EXPECT_EQ(helper->areaDescription, "Type@Tole:lisse");
    EXPECT_EQ(helper->configMask, (std::vector<std::string>{"Tole", "lisse"}));
}

}  // namespace
