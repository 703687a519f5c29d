// Loading a catalogue product by keyword: a small catalogue written with SQLite, a template
// written with the template tools, pictures for the light map and the colour sprite.
#include "product/ContentManager.h"

#include <gtest/gtest.h>

#include "TestCatalogue.h"
#include "catalogue/GlobalDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"
#include "product/ChangeConfiguration.h"
#include "product/CustomColour.h"
#include "product/TemplateLoader.h"
#include "materials/TextureManager.h"
#include "platform/render/Texture2D.h"
#include "support/TestSupport.h"
#include "templates/GltfWriter.h"
#include "templates/MeshRecord.h"
#include "templates/NodeRecord.h"

namespace {

using Configuration::ContentManager;
using ActiveProduct = Configuration::ContentManager::ActiveProduct;
using Engine::Vector3;
using Level = Engine::Log::Level;

// Loads catalogue products by keyword and checks the content, its placement, its materials and the
// colours put on them. These rows become the catalogue; the fixture adds the Gate template and
// pictures, then creates a ContentManager above a pivot. Set reads the rows of a keyword, builds
// the template under the pivot and carries out the lines of the methods column, while material
// groups are chosen through T_MATERIALS. The displayed content, the visibility flag and the zone
// condition are static, so each check depends on the Set call before it.
const char* const kRows = R"(
INSERT INTO T_INDEX (id, type, gamme, variente) VALUES ('G1', 'Portail', 'Tradition', 'V2'), ('G2', 'Portail', 'Contemporain', NULL);
INSERT INTO T_3D (id, template, position, methods, maxMatID) VALUES
  ('G1', 'Test/Gate', '(1, 0, 2)', 'SETLM

SETCUSTOMIZABLEZONES(cadre,,l''arc)
SETCOLOR(poteaux=RAL7016)
SETCOLOR(cadre)
SETCOLOR(cadre=RAL9005=x)
UNKNOWN(x)', 1),
  ('G2', 'Test/Gate', '(5, 5, 5)', NULL, NULL),
  ('G3', 'Test/Gate', NULL, 'SETLM', NULL);
INSERT INTO T_MATERIALS (id, ref, materials) VALUES
  (1, 'LM', 'cadre
poteau'),
  (2, 'cadre', 'cadre'),
  (3, 'poteaux', 'poteau'),
  (4, 'l''arc', 'tole*centrale'),
  (5, 'tout', '*');
INSERT INTO T_UI (keyword, sprite) VALUES ('color_RAL7016', 'swatch_RAL7016'), ('color_RAL9005', 'swatch_RAL9005');
)";

// Returns the encoded bytes as a string built from an iterator pair, because PNG data holds zero
// bytes and a C string would end at the first one.
std::string Png(int width, int height) {
    Engine::Picture picture(width, height);
    const auto encoded = Engine::ImageCodec::EncodePng(picture);
    return std::string(encoded.bytes.begin(), encoded.bytes.end());
}

// A quad drawn with the given materials, one sub-mesh each.
Quorvel::Templates::MeshRecord Quad(const std::string& name, const std::vector<std::string>& materials) {
    Quorvel::Templates::MeshRecord mesh;
    mesh.name = name;
    for (const auto& material : materials) {
        // The new sub-mesh has to come first, because the indices below go into subMeshes.back().
        // Each sub-mesh gets three vertices of its own and one triangle, so a mesh with two
        // materials has six vertices.
        mesh.AddSubMesh(material);
        const int a = mesh.AddVertex({0, 0, 0}, {0, 0, -1}, {0, 0});
        const int b = mesh.AddVertex({0, 1, 0}, {0, 0, -1}, {0, 1});
        const int c = mesh.AddVertex({1, 0, 0}, {0, 0, -1}, {1, 0});
        mesh.subMeshes.back().insert(mesh.subMeshes.back().end(), {a, b, c});
    }
    return mesh;
}

class ContentManagerTest : public testing::Test {
protected:
    void SetUp() override {
        CatalogueTests::WriteCatalogue(dir / "cat.db", kRows);
        ::Database::db[0] = CatalogueTests::OpenCatalogue(dir / "cat.db");
        Engine::StorageRoots::SetShippedAssetsRoot((dir / "shipped").string());
        Configuration::TemplateLoader::RegisterResourceExtensions();
        // The light map goes by the keyword: G1 leads to G1_LM in the LM folder. Of the two
        // swatches named in T_UI, just the one for RAL7016 gets a picture.
        TestSupport::WriteTextFile(dir / "shipped/Resources/LM/G1_LM.png", Png(4, 4));
        TestSupport::WriteTextFile(dir / "shipped/Resources/UI/swatch_RAL7016.png", Png(2, 2));

        using Quorvel::Templates::NodeRecord;
        NodeRecord root("Gate");
        root.AddComponent("BoxCollider", {{"size", {1, 1, 1}}});
        NodeRecord frame("Cadre");
        frame.mesh = "cadre";
        root.Add(frame);
        NodeRecord post("Poteau");
        post.mesh = "poteau";
        root.Add(post);
        std::string error;
        const std::string text = Quorvel::Templates::GltfWriter::WriteText(
            root, {{"cadre", Quad("cadre", {"cadre_montant", "tole_centrale"})}, {"poteau", Quad("poteau", {"poteau"})}}, error);
        ASSERT_TRUE(error.empty()) << error;
        TestSupport::WriteTextFile(dir / "shipped/Resources/3D/Test/Gate.gltf", text);

        Engine::SceneObject* managerObject = runtime.CreateObject("ContentManager");
        // The pivot is a child of the manager's object and exists before the component is added,
        // so ContentManager can find it right away; the tests call Set without running a frame
        // first.
        pivotObject = runtime.CreateObject("Pivot", managerObject);
        managerObject->AddComponent<ContentManager>();
    }
    // The root is shared by the whole process, and the temporary directory it names goes away with
    // the fixture, so it is cleared for the tests that follow.
    void TearDown() override { Engine::StorageRoots::SetShippedAssetsRoot(""); }

    // Searches the content displayed at the time of the call, so after another Set it looks in the
    // new product. Gives null when no material has exactly this name, for instance once the lock
    // prefix £ has been added.
    std::shared_ptr<Engine::Material> MaterialNamed(const std::string& name) const {
        for (const auto& material : ActiveProduct::GetHierarchyMaterials(ContentManager::displayedContent.Get()))
            if (material->name == name) return material;
        return nullptr;
    }

    TestSupport::TempDir dir;
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    Engine::SceneObject* pivotObject = nullptr;
};

TEST_F(ContentManagerTest, SetReadsTheCodeAndLoadsTheTemplateUnderThePivot) {
    ASSERT_NE(ContentManager::activeProduct, nullptr);
    EXPECT_EQ(ContentManager::pivot.Get(), pivotObject);
    ActiveProduct& product = *ContentManager::activeProduct;
    product.Set("G1");
    EXPECT_EQ(product.code.id, "G1");
    EXPECT_EQ(product.code.type, "Portail");
    EXPECT_EQ(product.code.gamme, "Tradition");
    EXPECT_EQ(product.code.variente, "V2");
    EXPECT_EQ(product.code.objectName, "Test/Gate");
    Engine::SceneObject* content = product.meta.obj.Get();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content, ContentManager::displayedContent.Get());
    EXPECT_EQ(content->name, "portail");
    EXPECT_EQ(content->GetParent(), pivotObject);
    // The first content stands at the catalogue's position, turned -90 degrees about the up axis.
    EXPECT_EQ(content->GetLocalPosition(), Vector3(1, 0, 2));
    // Turning (0, 0, 1) by -90 degrees about the up axis gives (-1, 0, 0), which the two checks
    // below compare.
    const Vector3 forward = content->GetLocalRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, -1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);

    // The next product takes its predecessor's placement; its own position is ignored.
    content->SetLocalScale(Vector3(2, 2, 2));
    // G2's own position is (5, 5, 5), and the scale of 2 was set by hand on the old content, so
    // the values found below can come from the predecessor alone.
    product.Set("G2");
    Engine::SceneObject* next = product.meta.obj.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, content);
    EXPECT_EQ(next->GetLocalPosition(), Vector3(1, 0, 2));
    EXPECT_EQ(next->GetLocalScale(), Vector3(2, 2, 2));
    EXPECT_NEAR((next->GetLocalRotation() * Vector3(0, 0, 1)).x, -1.0f, 1e-5f);
    // The replaced content leaves the picture at once, though it is destroyed at the end of the frame.
    EXPECT_FALSE(content->activeInHierarchy());
    // Counted before the step as well: the old content has to leave the pivot at once, not just
    // when it is destroyed.
    EXPECT_EQ(pivotObject->GetChildCount(), 1);
    runtime.Step(0.02f);
    EXPECT_EQ(pivotObject->GetChildCount(), 1);

    // An empty position loads nothing and keeps the content.
    product.Set("G3");
    // G3 names a template but its position is NULL. The old content must survive the call, so obj
    // still leads to the product loaded for G2.
    EXPECT_EQ(product.meta.obj.Get(), next);
}

TEST_F(ContentManagerTest, ContentIsShownOnlyWhenContentIsVisible) {
    // False comes first, so the static flag is left at true when the loop ends. The flag is set
    // before Set because the renderers and the collider are checked straight after the load,
    // without a frame in between.
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        ContentManager::contentIsVisible = visible;
        ContentManager::activeProduct->Set("G2");
        Engine::SceneObject* content = ContentManager::displayedContent.Get();
        ASSERT_NE(content, nullptr);
        const auto renderers = content->GetComponentsInChildren<Engine::MeshRendererComponent>(true);
        ASSERT_EQ(renderers.size(), 2u);
        for (auto* renderer : renderers) EXPECT_EQ(renderer->IsEnabled(), visible);
        EXPECT_EQ(content->GetComponent<Engine::BoxCollider>()->IsEnabled(), visible);
    }
}

TEST_F(ContentManagerTest, MethodsSetTheLightMapZonesAndColour) {
    ContentManager::activeProduct->Set("G1");
    // SETLM: the "LM" groups get the keyword's light map.
    for (const char* name : {"cadre_montant", "poteau"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(MaterialNamed(name), nullptr);
        ASSERT_NE(MaterialNamed(name)->GetTexture("_LightMap"), nullptr);
        EXPECT_EQ(MaterialNamed(name)->GetTexture("_LightMap")->name, "G1_LM");
        EXPECT_EQ(MaterialNamed(name)->GetTexture("_LightMap")->wrapMode, Engine::TextureWrapMode::Clamp) << "a light map never tiles";
    }
    // The LM row lists two patterns on separate lines, cadre and poteau; tole_centrale contains
    // neither and gets no light map.
    EXPECT_EQ(MaterialNamed("tole_centrale")->GetTexture("_LightMap"), nullptr);
    // An empty piece between commas is dropped; values are quoted.
    EXPECT_EQ(ActiveProduct::uniqueZoneCondition, "ref = 'cadre' OR ref = 'l''arc'");
    // SETCOLOR(poteaux=RAL7016) paints the posts, in the slot of the colours (no texture rows:
    // the default row's detail slot); the lines without "=" or with two do nothing.
    ASSERT_NE(MaterialNamed("poteau")->GetTexture("_DetailAlbedoMap"), nullptr);
    // The picture is found in two steps: color_RAL7016 in T_UI gives the sprite swatch_RAL7016,
    // which is then loaded from the UI folder.
    EXPECT_EQ(MaterialNamed("poteau")->GetTexture("_DetailAlbedoMap")->name, "UI/swatch_RAL7016");
    EXPECT_EQ(MaterialNamed("poteau")->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(MaterialNamed("poteau")->GetColor(), Engine::Color::White());
    // With scale 0 and offset 0.5 a coordinate u is read at u * 0 + 0.5, so the whole surface
    // shows the centre of the picture as one flat colour.
    EXPECT_EQ(MaterialNamed("poteau")->GetTextureScale("_DetailAlbedoMap"), Engine::Vector2(0, 0));
    EXPECT_EQ(MaterialNamed("poteau")->GetTextureOffset("_DetailAlbedoMap"), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(MaterialNamed("cadre_montant")->GetTexture("_DetailAlbedoMap"), nullptr);
    // The line with two = signs names RAL9005. No log line may mention its swatch, which shows
    // that the line is dropped as a whole and not cut at the second sign.
    EXPECT_EQ(log.CountContaining(Level::Info, "swatch_RAL9005"), 0);
}

// A colour chosen later takes the place of the default colour: nothing of the default stays in
// another slot to tint it, whichever slot the catalogue's row of the colour names. (One case per
// test: the default colour is written into the template's shared materials.)
struct ColourSlotCase {
    const char* channel;  // of both colours' rows; empty: no rows
    const char* slot;
};

class ChosenColourTest : public ContentManagerTest, public testing::WithParamInterface<ColourSlotCase> {};

TEST_P(ChosenColourTest, AChosenColourReplacesTheDefaultColour) {
    const ColourSlotCase& c = GetParam();
    TestSupport::WriteTextFile(dir / "shipped/Resources/coloris/RAL6005.png", Png(2, 2));
    Engine::SceneObject* texturesObject = runtime.CreateObject("Textures");
    auto* textures = texturesObject->AddComponent<TextureManager>();
    runtime.Step(0.02f);
    ASSERT_EQ(TextureManager::instance, textures);
    auto row = [&c](const std::string& ref) {
        Quorvel::DynamicParameters::StringParameters parameters;
        parameters.Register("ref", ref);
        parameters.Register("texture", "coloris/" + ref);
        parameters.Register("tailleX", "1");
        parameters.Register("tailleY", "1");
        parameters.Register("channel", c.channel);
        parameters.Register("alignment", "uv");
        return parameters;
    };
    // Tests the first character: with an empty channel no rows are handed over, and the default
    // row decides the slot.
    if (*c.channel) textures->SetTextureParameters({row("RAL7016"), row("RAL6005")});
    // Set paints the post with the default RAL7016 through its SETCOLOR line, which gives RAL6005
    // something to replace.
    ContentManager::activeProduct->Set("G1");
    Engine::SceneObject* content = ContentManager::displayedContent.Get();
    ASSERT_NE(content, nullptr);
    Configuration::ChangeConfiguration::ApplyParametersToHierarchyMaterials(content, "RAL6005", "*", "*$", Engine::Rect());
    int posts = 0;
    for (auto* renderer : content->GetComponentsInChildren<Engine::MeshRendererComponent>(true))
        for (const auto& material : renderer->GetMaterials()) {
            // Compared with the exact name, so just the post's material is counted. The count
            // after the loops makes sure that one was really checked and that the test did not
            // pass by finding none.
            if (material->name != "poteau") continue;
            ++posts;
            for (const char* slot : {"_MainTex", "_DetailAlbedoMap"}) {
                SCOPED_TRACE(slot);
                const auto texture = material->GetTexture(slot);
                if (std::string(slot) == c.slot) {
                    ASSERT_NE(texture, nullptr);
                    EXPECT_EQ(texture->name, "coloris/RAL6005");
                } else {
                    // The name is read just when the assertion fails, and in that case the texture
                    // is not null.
                    EXPECT_EQ(texture, nullptr) << texture->name;
                }
            }
        }
    EXPECT_EQ(posts, 1);
}

// The cases are no rows, rows that name the same slot as the default row, and rows that move the
// colour to _MainTex, where a default colour left behind in _DetailAlbedoMap would show up.
INSTANTIATE_TEST_SUITE_P(Slots, ChosenColourTest,
                         testing::Values(ColourSlotCase{"", "_DetailAlbedoMap"}, ColourSlotCase{"_DetailAlbedoMap", "_DetailAlbedoMap"},
                                         ColourSlotCase{"_MainTex", "_MainTex"}));

TEST_F(ContentManagerTest, MaterialGroupsFollowTheZonesAndMaxMatID) {
    ContentManager::activeProduct->Set("G2");
    auto names = [](const std::vector<std::shared_ptr<Engine::Material>>& materials) {
        std::vector<std::string> list;
        for (const auto& material : materials) list.push_back(material->name);
        return list;
    };
    Engine::SceneObject* content = ContentManager::displayedContent.Get();
    // No customizable zones yet: nothing is chosen, and no statement is run.
    EXPECT_TRUE(ActiveProduct::GetHierarchyMaterials(content, "APPLYCUSTOMCOLOR").empty());
    EXPECT_EQ(log.CountContaining(Level::Warning, "APPLYCUSTOMCOLOR"), 1);
    // Written as the text of an SQL condition, hence the doubled quote. The two refs stand for the
    // patterns tole*centrale and poteau, and cadre_montant fits neither.
    ActiveProduct::uniqueZoneCondition = "ref = 'l''arc' OR ref = 'poteaux'";
    EXPECT_EQ(names(ActiveProduct::GetHierarchyMaterials(content, "APPLYCUSTOMCOLOR")),
              (std::vector<std::string>{"tole_centrale", "poteau"}));
    // G2 has no maxMatID: every material.
    EXPECT_EQ(names(ActiveProduct::GetHierarchyMaterials(content, "other")).size(), 3u);
    // G1's maxMatID 1 reads the rows up to id 2: LM and cadre.
    ContentManager::activeProduct->Set("G1");
    content = ContentManager::displayedContent.Get();
    // cadre_montant fits both LM and cadre and is still listed once. tole_centrale would fit rows
    // 4 and 5, which lie above the limit; row 5 holds * and would let every material through.
    EXPECT_EQ(names(ActiveProduct::GetHierarchyMaterials(content, "other")), (std::vector<std::string>{"cadre_montant", "poteau"}));
    EXPECT_TRUE(log.Has(Level::Info, "max ID: 1"));
    EXPECT_TRUE(ActiveProduct::GetHierarchyMaterials(nullptr).empty());
}

// A * splits a pattern into words that must all occur in the name, whatever their order: tole*ext
// passes ext_tole but not tole_int. One fitting pattern out of the list is enough, capitals count,
// and an empty list lets every name through.
TEST(ActiveProductPatterns, ArrayContainsIsTheNamePatternTest) {
    struct Case {
        std::vector<std::string> patterns;
        const char* name;
        bool passes;
    } cases[] = {
        {{}, "anything", true},
        {{"*"}, "anything", true},
        {{"tole*ext"}, "tole_ext_02", true},
        {{"tole*ext"}, "ext_tole", true},
        {{"tole*ext"}, "tole_int", false},
        {{"bois", "pan*haut"}, "pan_haut_bois", true},
        {{"Bois"}, "pan_bois", false},
        {{"lance*pointe"}, "lance", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ActiveProduct::ArrayContains(c.patterns, c.name), c.passes) << c.name;
}

}  // namespace

namespace {

// A colour button's picture on the product shown: only the customizable zones take it, in the
// colour slot, read at its centre and untinted; locked materials and other parts keep theirs.
TEST_F(ContentManagerTest, AColourButtonPaintsOnlyTheUnlockedCustomizableMaterials) {
    ContentManager::activeProduct->Set("G1");  // zones "cadre" and "l'arc" (tole*centrale)
    Engine::SceneObject* content = ContentManager::displayedContent.Get();
    ASSERT_NE(content, nullptr);
    auto picture = std::make_shared<Engine::Texture2D>(2, 2);
    picture->name = "swatch_RAL9005";
    // The result is the number of materials painted: cadre_montant for the zone cadre and
    // tole_centrale for l'arc.
    EXPECT_EQ(Configuration::PaintCustomizableMaterials(content, picture, "RAL9005"), 2);
    for (const char* name : {"cadre_montant", "tole_centrale"}) {
        SCOPED_TRACE(name);
        const auto material = MaterialNamed(name);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetTexture("_DetailAlbedoMap"), picture);
        EXPECT_EQ(material->GetTexture("_MainTex"), nullptr);
        EXPECT_EQ(material->GetTextureScale("_DetailAlbedoMap"), Engine::Vector2(0, 0));
        EXPECT_EQ(material->GetTextureOffset("_DetailAlbedoMap"), Engine::Vector2(0.5f, 0.5f));
        EXPECT_EQ(material->GetColor(), Engine::Color::White());
        EXPECT_TRUE(log.Has(Level::Info, std::string(name) + " : swatch_RAL9005(RAL9005)"));
    }
    // The posts are no customizable zone: they keep their default colour.
    EXPECT_EQ(MaterialNamed("poteau")->GetTexture("_DetailAlbedoMap")->name, "UI/swatch_RAL7016");

    // A locked sheet keeps the picture it had.
    MaterialNamed("tole_centrale")->name = "£tole_centrale";
    // The renamed sheet still fits the pattern tole*centrale, so the £ prefix is what keeps it out
    // and lowers the count from 2 to 1. Since the name has changed, the lookup below has to ask
    // for £tole_centrale.
    auto other = std::make_shared<Engine::Texture2D>(2, 2);
    other->name = "swatch_RAL3004";
    EXPECT_EQ(Configuration::PaintCustomizableMaterials(content, other, "RAL3004"), 1);
    EXPECT_EQ(MaterialNamed("£tole_centrale")->GetTexture("_DetailAlbedoMap"), picture);
    EXPECT_EQ(MaterialNamed("cadre_montant")->GetTexture("_DetailAlbedoMap"), other);

    // Without zones, a product or a picture nothing changes.
    ActiveProduct::uniqueZoneCondition.clear();
    EXPECT_EQ(Configuration::PaintCustomizableMaterials(content, picture, "RAL9005"), 0);
    EXPECT_EQ(MaterialNamed("cadre_montant")->GetTexture("_DetailAlbedoMap"), other);
    EXPECT_EQ(Configuration::PaintCustomizableMaterials(nullptr, picture, "RAL9005"), 0);
    EXPECT_EQ(Configuration::PaintCustomizableMaterials(content, nullptr, "RAL9005"), 0);
    EXPECT_EQ(log.CountContaining(Level::Warning, "SetSpriteAsTexture RAL9005"), 2);
}

}  // namespace
