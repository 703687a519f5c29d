// Products built from product descriptions: the template paths kept inside the resources and cut
// at their extension, the names copies get, the element hierarchy with its helpers, zone offsets
// and collider, the product's bags, and the elements and descriptions that build nothing.
#include <gtest/gtest.h>

#include <string>

#include "geometry/Domains.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/resources/StorageRoots.h"
#include "product/ConfigurationHelper.h"
#include "product/ElementHelper.h"
#include "product/ElementProperties.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"
#include "project/ProductBase.h"
#include "project/XProductFile.h"
#include "support/TestSupport.h"
#include "templates/GltfWriter.h"
#include "templates/NodeRecord.h"

namespace {

using Configuration::XProduct;
using Engine::SceneObject;

// Two table tests check the static text helpers for template paths and instance names; the fixture
// tests then write small templates into a temporary resource folder and build products from a
// shared XML description. Generate turns a description into scene objects, which the tests walk
// with Child from the root downwards. The storage root has to be set before anything is generated,
// because template paths are resolved below it, and it is reset afterwards because it outlives the
// test.
TEST(ProductGenerationPaths, TemplatePathsAreCutAtTheirExtensionAndStayInsideTheResources) {
    const struct {
        const char* stored;
        const char* resource;  // none: refused
    } cases[] = {
        {"3D/Vg/VgTh.prefab", "3D/Vg/VgTh"},
        {"Templates/Poignee.fbx", "Templates/Poignee"},
        {"Templates/Poignee.FBX", "Templates/Poignee"},
        {"3D/Portail/PortailLisse.gltf", "3D/Portail/PortailLisse"},
        {"Templates/Cadre.prefab.meta", "Templates/Cadre"},
        {"3D\\Vg\\VgTh.prefab", "3D/Vg/VgTh"},
        {"tole/pan_remp_10s", "tole/pan_remp_10s"},
        {"../Projets/x.prefab", nullptr},
        {"3D/../../x", nullptr},
        {"/etc/passwd", nullptr},
        {"C:/Windows/x.fbx", nullptr},
        {"3D//x", nullptr},
        {"./x", nullptr},
        {".prefab", nullptr},
        {"3D/x\n", nullptr},
    };
    // Everything from the extension on is cut, so Cadre.prefab.meta becomes Templates/Cadre, and
    // backslashes turn into slashes. A path is refused when it climbs with .., starts at a root or
    // drive, has an empty or . segment, has no name before its extension or holds a line break.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto path = XProduct::TemplateResourcePath(c.stored);
        if (c.resource) {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, c.resource);
        } else {
            // The streamed message is evaluated only when the check fails, and in that case path
            // holds a value to print.
            EXPECT_FALSE(path) << *path;
        }
    }
}

TEST(ProductGenerationNames, CopiesLoseTheMarksOfACopy) {
    const struct {
        const char* name;
        const char* cut;
    } cases[] = {
        {"VgTh(Clone)", "VgTh"},       {"VgTh Instance", "VgTh"}, {"VgTh (Instance)", "VgTh "},
        {"(Clone)VgTh", "VgTh"},       {"VgTh(Unique)(Clone)", "VgTh"}, {"Poteau", "Poteau"},
        {"(Clone)", "(Clone)"},
    };
    // Marks are cut at either end and also when there are several. The bracketed form leaves the
    // blank before it, so VgTh (Instance) keeps a trailing one, and a name that is nothing but a
    // mark stays whole rather than becoming empty.
    for (const auto& c : cases) EXPECT_EQ(XProduct::CutInstanceMarks(c.name), c.cut) << c.name;
}

class ProductGenerationTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::StorageRoots::SetShippedAssetsRoot((dir / "shipped").string());
        Configuration::TemplateLoader::RegisterResourceExtensions();
        // The posts have a template; the handle has none, so it cannot be made.
        Quorvel::Templates::NodeRecord post("Montant");
        std::string error;
        TestSupport::WriteTextFile(dir / "shipped/Resources/Templates/Montant.gltf", Quorvel::Templates::GltfWriter::WriteText(post, {}, error));
        // A fatal failure in SetUp keeps the test body from running, so no test works without the
        // post template.
        ASSERT_TRUE(error.empty()) << error;
        Quorvel::Templates::NodeRecord frame("Cadre");
        TestSupport::WriteTextFile(dir / "shipped/Resources/Templates/Cadre.gltf", Quorvel::Templates::GltfWriter::WriteText(frame, {}, error));
    }
    void TearDown() override { Engine::StorageRoots::SetShippedAssetsRoot(""); }

    // ASSERT cannot be used in a function that returns a value, so a failed read is reported by
    // EXPECT and an empty product stands in for the missing one.
    static XProduct Fixture() {
        const auto read = XProduct::Load(TestSupport::SharedTestData("xml/product_static_nested.xml").string());
        EXPECT_TRUE(read.product) << read.error;
        return read.product.value_or(XProduct{});
    }
    // Searches direct children only and returns the first match. A null parent gives null, so a
    // failed lookup can be passed on to the next one.
    static SceneObject* Child(SceneObject* parent, const std::string& name) {
        for (int i = 0; parent && i < parent->GetChildCount(); ++i)
            if (parent->GetChild(i)->name == name) return parent->GetChild(i);
        return nullptr;
    }

    TestSupport::TempDir dir;
    Engine::Runtime runtime;
};

TEST_F(ProductGenerationTest, AStaticDescriptionBuildsItsElementsAndSkipsTheOneWithoutTemplate) {
    XProduct description = Fixture();
    // The product's bags come from the dynamic part of the description.
    auto& bags = *description.dynamicDescription;
    // Ids and values are two parallel arrays: $type pairs with Portail, M1 with Type@Montant. The
    // templates below use the id M1 again, for the file of that element.
    bags.strings = Configurator::SerializableStringArrays{std::vector<Configurator::NullableText>{"$type", "M1"},
                                                          std::vector<Configurator::NullableText>{"Portail", "Type@Montant"}};
    bags.templates = Configurator::SerializableStringArrays{std::vector<Configurator::NullableText>{"M1", "P1"},
                                                            std::vector<Configurator::NullableText>{"Templates/Montant.prefab", "../P1.fbx"}};
    SceneObject* root = description.Generate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Portail_Battant_Prestige");
    EXPECT_TRUE(root->activeInHierarchy());
    const auto* product = root->GetComponent<Configuration::Product>();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->parameters.strings.GetByID("M1"), "Type@Montant");

    SceneObject* frame = Child(root, "Cadre");
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetComponent<Engine::MeshCollider>(), nullptr);
    ASSERT_NE(frame->GetComponent<Configuration::ElementHelper>(), nullptr);
    EXPECT_EQ(frame->GetComponent<Configuration::ElementHelper>()->productComponentID, "C1");
    // Zone 3 is recorded; zone 0 moves nothing and is not.
    const auto* zones = frame->GetComponent<Configuration::ElementProperties>();
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->zoneOffsetData.size(), 1u);
    EXPECT_EQ(zones->zoneOffsetData[0].zoneID, 3);
    EXPECT_EQ(zones->zoneOffsetData[0].offset.x, 0.25f);

    SceneObject* left = Child(frame, "Montant");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetLocalPosition().x, -1.5f);
    EXPECT_EQ(left->GetLocalScale().y, 1.8f);
    // Rotation is compared with a tolerance of a few units in the last place, position and scale
    // exactly.
    EXPECT_FLOAT_EQ(left->GetLocalRotation().y, 0.707106769f);
    SceneObject* filling = Child(left, "R#Remplissage");
    ASSERT_NE(filling, nullptr);
    ASSERT_NE(filling->GetComponent<Configuration::ConfigurationHelper>(), nullptr);
    EXPECT_EQ(filling->GetComponent<Configuration::ConfigurationHelper>()->id, "R#Remplissage");
    EXPECT_EQ(left->GetComponent<Configuration::ConfigurationHelper>(), nullptr);
    // The handle has no template: it alone is missing.
    EXPECT_EQ(Child(root, "Poignée"), nullptr);
    EXPECT_EQ(frame->GetComponentsInChildren<Configuration::ElementHelper>(true).size(), 3u);

    // The listed template loads and names its element; the one outside the resources is none.
    EXPECT_NE(product->parameters.templates.GetByID("M1").Get(), nullptr);
    // M1 leads to the built element as well: the objects bag refers to the very post found in the
    // hierarchy.
    EXPECT_EQ(product->parameters.objects.GetByID("M1").Get(), left);
    // A negative index means that P1 was not registered at all, which says more than an entry with
    // a null template would.
    EXPECT_LT(product->parameters.templates.FindIndexFor(std::string_view("P1")), 0);
}

TEST_F(ProductGenerationTest, ADynamicDescriptionBuildsNoProduct) {
    XProduct description = Fixture();
    // The static part is still filled in, so it is the type alone that stops Generate.
    description.type = Configuration::DescriptionType::Dynamic;
    EXPECT_EQ(description.Generate(), nullptr);
    Configuration::DynamicProduct dynamic;
    dynamic.strings = Configurator::SerializableStringArrays{std::vector<Configurator::NullableText>{"$model"},
                                                             std::vector<Configurator::NullableText>{"Battant"}};
    // Both kinds of description, through the face they share.
    const Configuration::DescribedProduct<Configuration::DynamicProduct> asDynamic(dynamic);
    const Configuration::DescribedProduct<Configuration::StaticProduct> asStatic(*description.staticDescription);
    const Configuration::ProductBase* kinds[] = {&asDynamic, &asStatic};
    EXPECT_EQ(kinds[0]->GetModele(), "Battant");
    EXPECT_EQ(kinds[1]->GetModele(), "Battant Cintré");
    EXPECT_EQ(kinds[1]->GetElementType(), "Portail");
    SceneObject* root = kinds[0]->Generate();
    ASSERT_NE(root, nullptr);
    // The root is named after the model and a type text, joined by an underscore; the static
    // product below gets Battant Cintré_Portail from GetModele and GetElementType in the same
    // pattern.
    EXPECT_EQ(root->name, "Battant_Configuration.DynamicProduct");
    EXPECT_EQ(root->GetChildCount(), 0);
    SceneObject* staticRoot = kinds[1]->Generate();
    ASSERT_NE(staticRoot, nullptr);
    EXPECT_EQ(staticRoot->name, "Battant Cintré_Portail");
    // Unlike XProduct::Generate above, generating through the shared face adds no Product
    // component to the static root.
    EXPECT_EQ(staticRoot->GetComponent<Configuration::Product>(), nullptr);
}

}  // namespace
