// What placement, snapping and the opening animation look for in the templates: leaf pivots and
// mirrors, the sliding gate's depth reference and opening direction, the clearances the openwork
// rules read, the railing's snap points, the wall's body, the hardware kept on its stile, and the
// light-map coordinates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "TemplateContent.h"
#include "geometry/SizeTools.h"
#include "platform/animation/Animator.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/ElementProperties.h"
#include "product/Openwork.h"
#include "product/Product.h"
#include "product/ElementAnimation.h"
#include "product/TemplateLoader.h"

namespace {

using Configuration::Product;
using Configuration::TemplateLoader;
using Engine::SceneObject;
using Engine::Vector3;
using nlohmann::json;
using namespace TemplateTest;

class TemplatePlacementTest : public TemplateFixture {
protected:
    SceneObject* Load(const std::string& path) {
        SceneObject* root = TemplateLoader::Instantiate(path);
        EXPECT_NE(root, nullptr) << path;
        return root;
    }
    static float Float(SceneObject* root, const char* id) { return root->GetComponent<Product>()->parameters.floats.GetByID(id); }
    static int Int(SceneObject* root, const char* id) { return root->GetComponent<Product>()->parameters.ints.GetByID(id); }
    // The moving parts the opening animates, from the root's opening animation (its own type's
    // set), as the template gives them.
    static json MovingParts(SceneObject* root) {
        json parts = json::array();
        const auto* animation = root->GetComponent<Configuration::ElementAnimation>();
        if (!animation) return parts;
        const auto& set = animation->elementData.empty() ? animation->defaultData : animation->elementData.front().data;
        for (const auto& part : set)
            parts.push_back({{"refName", part.refName},
                             {"offsetPos", {part.offsetPos.x, part.offsetPos.y, part.offsetPos.z}},
                             {"offsetRot", {part.offsetRot.x, part.offsetRot.y, part.offsetRot.z}}});
        return parts;
    }
};

struct LeafCase {
    const char* path;
    std::vector<std::string> pivots;  // left to right; the second is mirrored
    float opening;                    // the first pivot's turn when open, degrees about y
};

void PrintTo(const LeafCase& c, std::ostream* out) { *out << c.path; }

class SwingLeavesTest : public TemplatePlacementTest, public testing::WithParamInterface<LeafCase> {};

TEST_P(SwingLeavesTest, LeavesTurnOnPivotsAndMirrorEachOther) {
    SceneObject* root = Load(GetParam().path);
    ASSERT_NE(root, nullptr);
    const json parts = MovingParts(root);
    ASSERT_EQ(parts.size(), GetParam().pivots.size());
    for (std::size_t i = 0; i < GetParam().pivots.size(); ++i) {
        const std::string& name = GetParam().pivots[i];
        SceneObject* pivot = root->Find(name);
        ASSERT_NE(pivot, nullptr) << name;
        EXPECT_EQ(pivot->GetParent(), root);
        EXPECT_FLOAT_EQ(pivot->GetLocalScale().x, i == 0 ? 1.0f : -1.0f) << name;
        EXPECT_EQ(parts[i].at("refName"), name);
        const float turn = parts[i].at("offsetRot")[1].get<float>();
        EXPECT_FLOAT_EQ(turn, i == 0 ? GetParam().opening : -GetParam().opening) << name;
        // The pivots stand at the hinge sides: left of the centre for the first, right for the second.
        EXPECT_EQ(pivot->GetLocalPosition().x < 0, i == 0) << name;
    }
    if (GetParam().pivots.size() == 2) {
        // Mirrored leaves: the right leaf's stiles are the left one's seen in a mirror.
        const auto* product = root->GetComponent<Product>();
        const std::string left = product->GetConfigPrefixes()[0];
        const std::string right = product->GetConfigPrefixes()[1];
        SceneObject* a = product->parameters.objects.GetByID(left + "Mp").Get();
        SceneObject* b = product->parameters.objects.GetByID(right + "Mp").Get();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(a->GetPosition().x, -b->GetPosition().x, 1e-5f);
        EXPECT_NEAR(a->GetPosition().y, b->GetPosition().y, 1e-5f);
    }
    // Opening: the first leaf's closing stile swings to +z for gates, onto the wall (-z) for shutters.
    SceneObject* first = root->Find(GetParam().pivots[0]);
    SceneObject* tip = first->GetChild(1);
    const Vector3 closed = tip->GetPosition();
    first->SetLocalEulerAngles({0, GetParam().opening, 0});
    const Vector3 open = tip->GetPosition();
    EXPECT_GT(std::abs(open.z - closed.z), 0.05f);
    EXPECT_EQ(open.z > closed.z, GetParam().opening < 0);
}

INSTANTIATE_TEST_SUITE_P(Leaves, SwingLeavesTest,
                         testing::Values(LeafCase{"3D/Portail/PortailLisse", {"pivotG", "pivotD"}, -90},
                                         LeafCase{"3D/Portail/PortailSemiAjoure", {"pivotG", "pivotD"}, -90},
                                         LeafCase{"3D/Portillon/PortillonBarreaux", {"pivotP"}, -90},
                                         LeafCase{"3D/Volet/VoletBattantLames", {"pivotG", "pivotD"}, 170}),
                         [](const testing::TestParamInfo<LeafCase>& info) {
                             const std::string path = info.param.path;
                             return path.substr(path.find_last_of('/') + 1);
                         });

struct SlidingCase {
    const char* path;
    bool sharedStile;
};

void PrintTo(const SlidingCase& c, std::ostream* out) { *out << c.path; }

class SlidingGateTest : public TemplatePlacementTest, public testing::WithParamInterface<SlidingCase> {};

TEST_P(SlidingGateTest, TheLeafRunsUnderItsOpeningDirection) {
    SceneObject* root = Load(GetParam().path);
    ASSERT_NE(root, nullptr);
    auto* product = root->GetComponent<Product>();
    EXPECT_EQ(Int(root, "ContenuSuitSensOuverture"), 1);
    const float width = Float(root, "$width");
    const float left = Float(root, "RecouvrementG");
    const float right = Float(root, "RecouvrementD");
    EXPECT_GT(left, 0.0f);
    EXPECT_GT(right, 0.0f);
    SceneObject* slide = root->Find("pivotC");
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->GetParent(), root);
    SceneObject* depth = slide->Find("refProfondeur");
    ASSERT_NE(depth, nullptr);
    SceneObject* direction = depth->Find("SensOuverture");
    ASSERT_NE(direction, nullptr);
    EXPECT_EQ(direction->GetParent(), depth);
    // Where the opening direction would be made if it were missing.
    EXPECT_NEAR(direction->GetLocalPosition().x, (right - left) * 0.5f + width * 0.5f, 1e-5f);
    EXPECT_NEAR(direction->GetLocalPosition().y, 0.0f, 1e-6f);
    // The leaf's infill, intermediate members and shared stile follow the direction already.
    for (const std::string& code : product->parameters.objects.GetIDList()) {
        const bool follows = code.rfind("R#", 0) == 0 || code.find("Mi") != std::string::npos || code.find("Ti") != std::string::npos || code == "CMh";
        if (follows) {
            EXPECT_TRUE(product->parameters.objects.GetByID(code)->IsChildOf(direction)) << code;
        }
    }
    EXPECT_EQ(product->parameters.templates.ContainsID("CMh"), GetParam().sharedStile);
    EXPECT_EQ(product->GetConfigPrefixes().size(), GetParam().sharedStile ? 2u : 1u);
    // Closed, the leaf spans the opening and its overlaps; it slides along +x by the width.
    const json parts = MovingParts(root);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].at("refName"), "pivotC");
    SceneObject* outer = product->parameters.objects.GetByID("CMs").Get();
    SceneObject* closing = product->parameters.objects.GetByID("CMr").Get();
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(closing, nullptr);
    const float stile = Quorvel::Tools::SizeTools::GetSize(outer, true).x;
    EXPECT_NEAR(outer->GetPosition().x - stile / 2, -width / 2 - left, 1e-4f);
    EXPECT_NEAR(closing->GetPosition().x + stile / 2, width / 2 + right, 1e-4f);
    EXPECT_GT(outer->GetPosition().z, 0.0f) << "the leaf runs behind the posts";
    // The ground rail holds the leaf open as well as closed.
    SceneObject* rail = product->parameters.objects.GetByID("SCRail").Get();
    ASSERT_NE(rail, nullptr);
    EXPECT_GE(rail->GetPosition().x + Quorvel::Tools::SizeTools::GetSize(rail, true).x, width / 2 + right + width - 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sliding, SlidingGateTest,
                         testing::Values(SlidingCase{"3D/PortailCoulissant/CoulissantLames", true},
                                         SlidingCase{"3D/PortailCoulissant/CoulissantLisse", false}),
                         [](const testing::TestParamInfo<SlidingCase>& info) {
                             const std::string path = info.param.path;
                             return path.substr(path.find_last_of('/') + 1);
                         });

// The openwork rules read the clearances of a gate from its float bag: "$emp" between the hinge
// post and the leaf, "Vecb" on the closing side (between the meeting stiles of a pair, at the
// latch post of a single leaf). They are the template's own gaps.
struct OpenworkGateCase {
    const char* path;
    const char* outerStile;    // the service leaf's stile at the hinge post
    const char* closingStile;  // the service leaf's closing stile
    const char* facing;        // what that stile closes against: the other leaf's stile or the latch post
    bool pair;
};

void PrintTo(const OpenworkGateCase& c, std::ostream* out) { *out << c.path; }

const std::vector<OpenworkGateCase>& OpenworkGates() {
    static const std::vector<OpenworkGateCase> cases = {
        {"3D/Portail/PortailAjoureBarreaux", "VgMp", "VgMb", "VdMc", true},
        {"3D/Portillon/PortillonBarreaux", "PMp", "PMc", "PoteauD", false},
    };
    return cases;
}

// The x extent of an object in the scene, from its centre and its unscaled width.
std::pair<float, float> Span(SceneObject* object) {
    const float half = std::abs(Quorvel::Tools::SizeTools::GetSize(object, false).x) / 2;
    return {object->GetPosition().x - half, object->GetPosition().x + half};
}

class OpenworkGateTest : public TemplatePlacementTest, public testing::WithParamInterface<OpenworkGateCase> {};

TEST_P(OpenworkGateTest, ClearancesInTheBagAreTheTemplatesGaps) {
    const OpenworkGateCase& c = GetParam();
    SceneObject* root = Load(c.path);
    ASSERT_NE(root, nullptr);
    const auto& objects = root->GetComponent<Product>()->parameters.objects;
    for (const char* code : {"PoteauG", c.outerStile, c.closingStile, c.facing}) ASSERT_NE(objects.GetByID(code).Get(), nullptr) << code;
    const float emp = Float(root, "$emp");
    const float vecb = Float(root, "Vecb");
    EXPECT_GT(emp, 0.0f);
    EXPECT_GT(vecb, 0.0f);
    EXPECT_NEAR(emp, Span(objects.GetByID(c.outerStile).Get()).first - Span(objects.GetByID("PoteauG").Get()).second, 1e-4f);
    EXPECT_NEAR(vecb, Span(objects.GetByID(c.facing).Get()).first - Span(objects.GetByID(c.closingStile).Get()).second, 1e-4f);
    if (c.pair) {
        EXPECT_NEAR(emp, root->GetComponent<Product>()->ecartMurPivot, 1e-6f);
        EXPECT_NEAR(vecb, root->GetComponent<Product>()->espaceCentralBattue, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Openwork, OpenworkGateTest, testing::ValuesIn(OpenworkGates()), [](const testing::TestParamInfo<OpenworkGateCase>& info) {
    const std::string path = info.param.path;
    return path.substr(path.find_last_of('/') + 1);
});

// The service leaf's passage, from its own bars and bags, is what the rule makes of the
// template's measured numbers: the gaps and bars across the leaf, its two stiles, the clearance at
// the hinge post and half the one between the meeting stiles, summed in single precision and
// rounded to a tenth (halves to even). Laid out, that sum is half the opening.
TEST_F(TemplatePlacementTest, ServiceLeafPassageOfAnOpenworkPairIsHalfTheOpening) {
    int pairs = 0;
    for (const OpenworkGateCase& c : OpenworkGates()) {
        if (!c.pair) continue;
        ++pairs;
        SCOPED_TRACE(c.path);
        SceneObject* root = Load(c.path);
        ASSERT_NE(root, nullptr);
        const auto* product = root->GetComponent<Product>();
        const auto& objects = product->parameters.objects;
        for (const char* code : {"R#Vg1", "PoteauG", c.outerStile, c.closingStile, c.facing}) ASSERT_NE(objects.GetByID(code).Get(), nullptr) << code;
        // The bars of the left leaf, in their row.
        ASSERT_EQ(objects.GetByID("R#Vg1").Get()->GetChildCount(), 1);
        SceneObject* field = objects.GetByID("R#Vg1").Get()->GetChild(0);
        ASSERT_GT(field->GetChildCount(), 1);
        SceneObject* bar = field->GetChild(0);
        const float barWidth = Quorvel::Tools::SizeTools::GetSize(bar, false).x;
        const float gap = bar->GetLocalPosition().x - barWidth / 2;
        EXPECT_NEAR(field->GetChild(1)->GetLocalPosition().x - bar->GetLocalPosition().x, gap + barWidth, 1e-5f) << "bars at equal gaps";
        const int bars = field->GetChildCount();

        // The clearances as the template lays them out, not as its bags state them.
        const auto outer = Span(objects.GetByID(c.outerStile).Get());
        const float stile = outer.second - outer.first;
        const float hinge = outer.first - Span(objects.GetByID("PoteauG").Get()).second;
        const float centre = Span(objects.GetByID(c.facing).Get()).first - Span(objects.GetByID(c.closingStile).Get()).second;
        const float sum = (static_cast<float>(bars) + 1.0f) * gap + static_cast<float>(bars) * barWidth + 2.0f * stile + hinge + 0.5f * centre;
        EXPECT_NEAR(sum, Float(root, "$width") / 2, 1e-4f) << "the passage laid out is half the opening";
        // A sum on a rounding tie would leave the result to the last bit of each number.
        const float tenths = sum * 10.0f;
        ASSERT_GT(std::abs(tenths - std::floor(tenths) - 0.5f), 1e-5f) << "the passage " << sum << " sits on a rounding tie";
        const float expected = std::nearbyint(tenths) / 10.0f;

        const float passage = Configurator::Openwork::GetPassageService(product->parameters, true, barWidth, bars, gap);
        EXPECT_FLOAT_EQ(passage, expected) << "measured sum " << sum << " (hinge " << hinge << ", centre " << centre << ")";
    }
    EXPECT_GT(pairs, 0);
}

// Every gate with an openwork field has its case above.
TEST_F(TemplatePlacementTest, EveryOpenworkGateHasItsCase) {
    std::set<std::string> listed;
    for (const OpenworkGateCase& c : OpenworkGates()) listed.insert(c.path);
    std::set<std::string> found;
    for (const std::string& path : ProductTemplatePaths()) {
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        const auto* product = root->GetComponent<Product>();
        const std::string type = product->parameters.strings.GetByID("$type");
        if (type != "Portail" && type != "Portillon" && type != "PortailCoulissant") continue;
        for (const std::string& description : product->parameters.strings.GetValuesList())
            if (description.find("|Type@Ajoure") != std::string::npos) found.insert(path);
    }
    EXPECT_EQ(found, listed);
}

TEST_F(TemplatePlacementTest, RailingPostsCarryTheirSnapPoints) {
    for (const char* path : {"3D/GardeCorps/GardeCorpsBarreaux", "3D/GardeCorps/GardeCorpsVerre"}) {
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        const auto* product = root->GetComponent<Product>();
        const float width = Float(root, "$width");
        float sides[2] = {0, 0};
        int i = 0;
        for (const char* code : {"GCMg", "GCMd"}) {
            SceneObject* post = product->parameters.objects.GetByID(code).Get();
            ASSERT_NE(post, nullptr) << path << " " << code;
            SceneObject* snap = post->Find("snapRef");
            ASSERT_NE(snap, nullptr) << path << " " << code;
            // The snapping reads the post's local position plus its point's.
            const Vector3 socket = post->GetLocalPosition() + snap->GetLocalPosition();
            sides[i++] = socket.x;
            EXPECT_NEAR(socket.y, 0.0f, 1e-5f) << path << " " << code;
        }
        EXPECT_NEAR(sides[0], -width / 2, 1e-5f) << path;
        EXPECT_NEAR(sides[1], width / 2, 1e-5f) << path;
    }
}

TEST_F(TemplatePlacementTest, FencePostTemplatesGiveThePostWidth) {
    for (const auto& [path, code] : {std::pair<const char*, const char*>("3D/Cloture/ClotureLames", "CLMg"),
                                     std::pair<const char*, const char*>("3D/BriseVue/BriseVueLames", "BVMg")}) {
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        const auto* product = root->GetComponent<Product>();
        SceneObject* copy = product->parameters.templates.GetByID(code).Get();
        SceneObject* post = product->parameters.objects.GetByID(code).Get();
        ASSERT_NE(copy, nullptr) << path;
        ASSERT_NE(post, nullptr) << path;
        const float p = Quorvel::Tools::SizeTools::GetSize(copy, false).x;
        EXPECT_NEAR(p, Quorvel::Tools::SizeTools::GetSize(post, true).x, 1e-6f) << path;
        // Sections share posts: the post's centre is the section's end.
        EXPECT_NEAR(post->GetLocalPosition().x, -Float(root, "$width") / 2, 1e-5f) << path;
    }
}

TEST_F(TemplatePlacementTest, LowWallsStandOnTheirBody) {
    for (const char* path : {"3D/Maconnerie/MuretEnduit", "3D/Maconnerie/MuretPierre"}) {
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        const auto* product = root->GetComponent<Product>();
        EXPECT_EQ(product->parameters.strings.GetByID("$gamme"), "Murets");
        // The wall's depth is measured on the root's first child.
        SceneObject* body = root->GetChild(0);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->name, "MurCorps");
        EXPECT_GT(Quorvel::Tools::SizeTools::GetSize(body, true).z, 0.19f) << path;
        SceneObject* coping = product->parameters.objects.GetByID("MurChaperon").Get();
        ASSERT_NE(coping, nullptr);
        EXPECT_NEAR(coping->GetLocalPosition().y + Quorvel::Tools::SizeTools::GetSize(coping, true).y, Float(root, "$height"), 1e-5f);
        // The assembly's box spans the wall.
        const auto* holder = root->GetComponent<Engine::MeshHolder>();
        ASSERT_NE(holder, nullptr) << "the assembly gives the root its box";
        EXPECT_NEAR(holder->GetSharedMesh()->GetBounds().GetSize().x, Float(root, "$width"), 1e-4f);
        EXPECT_TRUE(MovingParts(root).empty());
        EXPECT_EQ(root->GetComponent<Engine::Animator>(), nullptr) << "walls do not open";
    }
}

// The handle sits where the stile's element properties put it, so that the first frame moves
// nothing.
TEST_F(TemplatePlacementTest, HandlesStayWhereTheirStilesKeepThem) {
    for (const auto& [path, code] : {std::pair<const char*, const char*>("3D/Portail/PortailLisse", "VdMc"),
                                     std::pair<const char*, const char*>("3D/Portillon/PortillonLisse", "PMc")}) {
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        SceneObject* stile = root->GetComponent<Product>()->parameters.objects.GetByID(code).Get();
        ASSERT_NE(stile, nullptr) << path;
        ASSERT_NE(stile->GetComponent<Configuration::ElementProperties>(), nullptr) << path;
        SceneObject* handle = stile->Find("Poignee");
        ASSERT_NE(handle, nullptr) << path;
        const Vector3 before = handle->GetPosition();
        const Vector3 scale = handle->GetLocalScale();
        Configuration::ElementProperties::UpdateHierarchyDependencies(root);
        EXPECT_LT(Vector3::Distance(before, handle->GetPosition()), 1e-4f) << path;
        EXPECT_EQ(handle->GetLocalScale(), scale) << path;
        EXPECT_LT(handle->GetPosition().z, stile->GetPosition().z) << "on the street side";
    }
}

TEST_F(TemplatePlacementTest, OpeningProductsCarryTheirAnimator) {
    for (const std::string& path : ProductTemplatePaths()) {
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        const bool opens = !MovingParts(root).empty();
        auto* animator = root->GetComponent<Engine::Animator>();
        EXPECT_EQ(animator != nullptr, opens) << path;
        if (animator) {
            ASSERT_NE(animator->GetController(), nullptr);
            EXPECT_FALSE(animator->GetController()->IsEmpty()) << path;
            EXPECT_EQ(animator->GetCurrentStateName(), "Ferme") << path;
        }
        for (const json& part : MovingParts(root)) EXPECT_NE(root->Find(part.at("refName").get<std::string>()), nullptr) << path;
        const auto* collider = root->GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr) << path;
        EXPECT_GT(collider->size.x, Float(root, "$width") - 1e-4f) << path;
    }
}

// Second texture coordinates: one mapping of the product's front face for every placed mesh, u
// across the width (0.5 on the centre line of a symmetric product), v up from the ground.
TEST_F(TemplatePlacementTest, LightMapCoordinatesCoverTheFrontFace) {
    for (const std::string& path : ProductTemplatePaths()) {
        SceneObject* root = Load(path);
        ASSERT_NE(root, nullptr);
        float uScale = 0.0f;
        float vScale = 0.0f;
        int vertices = 0;
        for (Engine::MeshRendererComponent* renderer : root->GetComponentsInChildren<Engine::MeshRendererComponent>()) {
            SceneObject* object = renderer->GetObject();
            const auto& mesh = object->GetComponent<Engine::MeshHolder>()->GetSharedMesh();
            ASSERT_EQ(mesh->GetUV2().size(), mesh->GetVertices().size()) << path << " " << object->name;
            for (std::size_t i = 0; i < mesh->GetVertices().size(); ++i) {
                const Vector3 at = root->InverseTransformPoint(object->TransformPoint(mesh->GetVertices()[i]));
                const Engine::Vector2 uv = mesh->GetUV2()[i];
                if (std::abs(at.x) > 0.05f) {
                    const float scale = (uv.x - 0.5f) / at.x;
                    if (uScale == 0.0f) uScale = scale;
                    EXPECT_NEAR(scale, uScale, 1e-3f) << path << " " << object->name;
                }
                if (at.y > 0.05f) {
                    const float scale = uv.y / at.y;
                    if (vScale == 0.0f) vScale = scale;
                    EXPECT_NEAR(scale, vScale, 1e-3f) << path << " " << object->name;
                }
                if (at.y >= 0.0f && std::abs(at.z) < 0.5f) {
                    EXPECT_GE(uv.y, -1e-4f) << path;
                    EXPECT_LE(uv.y, 1.0f + 1e-4f) << path;
                }
                ++vertices;
            }
        }
        EXPECT_GT(vertices, 0) << path;
        EXPECT_GT(uScale, 0.0f) << path;
        EXPECT_GT(vScale, 0.0f) << path;
    }
}

}  // namespace
