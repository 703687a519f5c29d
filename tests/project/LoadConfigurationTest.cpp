// Prebuilt configurations: the configuration name composed from the parameter choice, announced
// only when it changes, and the product built from a description text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/Assembly.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/StorageRoots.h"
#include "project/LoadConfiguration.h"
#include "support/TestSupport.h"

namespace {

using Configurator::LoadConfiguration;
using Quorvel::DynamicParameters::StringListParameters;

// One test fills format strings through the static ConfigurationName; the others run a loader on a
// runtime and follow it from a parameter choice to a name, or from a text to a product.
// SetParameters announces the composed name through an event, and the tests set loadedConfig
// themselves to play the part of a finished load. Populate stores the built product in lastProduct
// at once but raises its event only after the runtime has been stepped.
StringListParameters Choice(const std::vector<std::pair<std::string, std::string>>& entries) {
    StringListParameters choice;
    for (const auto& [id, value] : entries) choice.Register(id, value, true);
    return choice;
}

TEST(LoadConfigurationName, FillsTheFormatWithoutAccentsOrBlanks) {
    const struct {
        const char* format;
        std::vector<std::string> components;
        std::vector<std::pair<std::string, std::string>> choice;
        const char* name;
    } cases[] = {
        {"{0}_{1}", {"gamme", "hauteur"}, {{"gamme", "Alu"}, {"hauteur", "Grande Hauteur"}}, "Alu_GrandeHauteur"},
        {"{0}_{1}", {"gamme", "hauteur"}, {{"gamme", "Alu"}}, "Alu_"},  // no value: the placeholder stays empty
        {"{1}-{0}", {"gamme", "modele"}, {{"modele", "Élégance"}, {"gamme", "Prestige"}}, "elegance-Prestige"},  // "É" is written "e"
        {"{{{0}}} {2}", {"gamme"}, {{"gamme", "Alu"}}, "{Alu}"},
        {"Portail{0", {"gamme"}, {{"gamme", "Alu"}}, "Portail{0"},
    };
    // The components map a placeholder number to a parameter id, so the order of the choice does
    // not matter: {1}-{0} takes modele first and gives elegance-Prestige. Doubled braces stand for
    // one literal brace, a number without a component such as {2} gives nothing, and an unclosed
    // brace leaves the format as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(LoadConfiguration::ConfigurationName(c.format, c.components, Choice(c.choice)), c.name);
    }
}

class LoadConfigurationTest : public testing::Test {
protected:
    LoadConfigurationTest() {
        loader = runtime.CreateObject("configurations")->AddComponent<LoadConfiguration>();
        loader->filenameFormat = "{0}_{1}";
        loader->filenameComponents = {"gamme", "modele"};
        loader->onConfigurationID.AddListener([this](const std::string& name) { announced.push_back(name); });
        loader->onConfig3dLoaded.AddListener([this](Engine::SceneObject* product) { built.push_back(product); });
    }

    Engine::Runtime runtime;
    LoadConfiguration* loader = nullptr;
    std::vector<std::string> announced;
    std::vector<Engine::SceneObject*> built;
};

TEST_F(LoadConfigurationTest, TheSameChoiceIsAnnouncedOnlyWhileItDiffersFromTheLoadedOne) {
    loader->SetParameters(Choice({{"gamme", "Alu"}, {"modele", "Battant"}}));
    // From here the composed name equals the loaded one, so the next call is silent; Bois_Battant
    // differs again and is announced.
    loader->loadedConfig = "Alu_Battant";
    loader->SetParameters(Choice({{"gamme", "Alu"}, {"modele", "Battant"}}));
    loader->SetParameters(Choice({{"gamme", "Bois"}, {"modele", "Battant"}}));
    EXPECT_EQ(announced, (std::vector<std::string>{"Alu_Battant", "Bois_Battant"}));
}

TEST_F(LoadConfigurationTest, ADescriptionTextBuildsItsProductAndAnnouncesItAfterwards) {
    // A byte order mark and blanks ahead of the markup must be skipped, since XML allows a
    // declaration only at the very start of a document.
    const std::string text = "\xEF\xBB\xBF\n  " + TestSupport::ReadTextFile(TestSupport::SharedTestData("xml/product_static_nested.xml"));
    loader->Populate(text);
    ASSERT_NE(loader->lastProduct.Get(), nullptr);
    EXPECT_EQ(loader->lastProduct->name, "Portail_Battant_Prestige");
    EXPECT_TRUE(built.empty());
    runtime.Step(0.05f);
    runtime.Step(0.1f);
    EXPECT_EQ(built, std::vector<Engine::SceneObject*>{loader->lastProduct.Get()});

    // Text that holds no product builds nothing.
    Engine::SceneObject* before = loader->lastProduct.Get();
    // The first text is well-formed but has another root element, the second breaks off with its
    // tags open; both must leave lastProduct as it was.
    loader->Populate("<SerializableXProject />");
    loader->Populate("<XProduct><name>");
    EXPECT_EQ(loader->lastProduct.Get(), before);
}

// Sized assemblies of a freshly built product get the box mesh of their parts; one that has a
// mesh keeps it.
TEST_F(LoadConfigurationTest, AssembliesWithoutMeshGetTheBoxOfTheirParts) {
    Engine::SceneObject* product = runtime.CreateObject("Produit");
    auto assemble = [this, product](const std::string& name) {
        Engine::SceneObject* root = runtime.CreateObject(name, product);
        auto* assembly = root->AddComponent<Configuration::Assembly>();
        auto part = std::make_shared<Engine::Mesh>("part");
        // Two opposite corners are enough for a box: x from -0.5 to 0.5, y from 0 to 2. The bounds
        // are computed from the vertices, so RecalculateBounds has to follow.
        part->SetVertices({Engine::Vector3(-0.5f, 0, 0), Engine::Vector3(0.5f, 2, 0.1f)});
        part->RecalculateBounds();
        Engine::SceneObject* item = runtime.CreateObject("part", root);
        item->AddComponent<Engine::MeshHolder>()->SetSharedMesh(part);
        assembly->layers.resize(1);
        assembly->layers[0].items.push_back({item, {true, true, true}, {}});
        return root;
    };
    Engine::SceneObject* bare = assemble("Nu");
    Engine::SceneObject* meshed = assemble("Maillé");
    const auto own = std::make_shared<Engine::Mesh>("own");
    meshed->AddComponent<Engine::MeshHolder>()->SetSharedMesh(own);
    loader->GenerateAssemblyMeshes(product);
    const auto* holder = bare->GetComponent<Engine::MeshHolder>();
    ASSERT_TRUE(holder && holder->GetSharedMesh());
    const Engine::Bounds bounds = holder->GetSharedMesh()->GetBounds();
    EXPECT_FLOAT_EQ(bounds.GetMin().x, -0.5f);
    EXPECT_FLOAT_EQ(bounds.GetMax().y, 2.0f);
    // Comparing the shared pointers shows that the mesh itself was kept, not replaced by an equal
    // one.
    EXPECT_EQ(meshed->GetComponent<Engine::MeshHolder>()->GetSharedMesh(), own);
    loader->GenerateAssemblyMeshes(nullptr);
}

TEST_F(LoadConfigurationTest, AMissingConfigurationIsOnlyLogged) {
    // An empty folder as the shipped root makes sure that no configuration called Absente is found
    // there.
    TestSupport::TempDir shipped;
    Engine::StorageRoots::SetShippedAssetsRoot(shipped.Path().string());
    loader->loadedConfig = "Alu_Battant";
    loader->LoadFromXML("Absente");
    EXPECT_EQ(loader->loadedConfig, "Alu_Battant");
    // An empty name clears loadedConfig, while a name that fails to load leaves it alone.
    loader->LoadFromXML("");
    EXPECT_EQ(loader->loadedConfig, "");
    for (int i = 0; i < 5; ++i) runtime.Step(0.1f);
    EXPECT_TRUE(built.empty());
    // The root is global to the process and its folder goes away with this test, so later tests
    // must not inherit it.
    Engine::StorageRoots::SetShippedAssetsRoot("");
}

}  // namespace
