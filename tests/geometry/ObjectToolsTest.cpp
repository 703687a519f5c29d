#include "geometry/ObjectTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeometryTestScene.h"
#include "geometry/AncestorSearch.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using GeometryTest::MakeBoxObject;
using GeometryTest::Near;
using GeometryTest::Place;
using Quorvel::DynamicParameters::PartialString;
using Quorvel::Tools::ObjectTools;

std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects) names.push_back(object->name);
    return names;
}

class ObjectToolsTest : public testing::Test {
protected:
    // Leaf            (named after its member code, as a product element)
    //   VgMp
    //     VgMpCap     (inactive)
    //   VgTb
    //     Leaf        (a child with the leaf's own name)
    //   VgTh
    void SetUp() override {
        leaf = Engine::CreateObject("VgLeaf");
        stile = Engine::CreateObject("VgMp", leaf);
        cap = Engine::CreateObject("VgMpCap", stile);
        cap->SetActive(false);
        bottom = Engine::CreateObject("VgTb", leaf);
        inner = Engine::CreateObject("VgLeaf", bottom);
        top = Engine::CreateObject("VgTh", leaf);
    }

    Engine::Runtime runtime;
    SceneObject* leaf = nullptr;
    SceneObject* stile = nullptr;
    SceneObject* cap = nullptr;
    SceneObject* bottom = nullptr;
    SceneObject* inner = nullptr;
    SceneObject* top = nullptr;
};

TEST_F(ObjectToolsTest, ParentComesBeforeDescendantsOfTheSameName) {
    EXPECT_EQ(ObjectTools::FindObjectInChildren("VgLeaf", leaf), leaf);
    EXPECT_EQ(ObjectTools::FindObjectInChildren("VgLeaf", bottom), inner);
    EXPECT_EQ(ObjectTools::FindObjectInChildren("VgMpCap", leaf), cap);  // inactive ones count
    EXPECT_EQ(ObjectTools::FindObjectInChildren("vgmp", leaf), nullptr);
    EXPECT_EQ(ObjectTools::FindObjectInChildren("VgMp", nullptr), nullptr);
}

struct FindCase {
    PartialString filter;
    const char* text;
    std::vector<std::string> expected;  // in hierarchy order: each object before its children
};

class FindInChildrenTest : public ObjectToolsTest, public testing::WithParamInterface<FindCase> {};

TEST_P(FindInChildrenTest, AllMatchesInHierarchyOrder) {
    const FindCase& c = GetParam();
    const auto found = ObjectTools::FindObjectsInChildren(c.filter, c.text, leaf);
    EXPECT_EQ(Names(found), c.expected);
    SceneObject* first = ObjectTools::FindObjectInChildren(c.filter, c.text, leaf);
    EXPECT_EQ(first, found.empty() ? nullptr : found.front());
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FindInChildrenTest,
    testing::Values(FindCase{PartialString::Identical, "VgLeaf", {"VgLeaf", "VgLeaf"}},
                    FindCase{PartialString::StartsWith, "VgM", {"VgMp", "VgMpCap"}},
                    FindCase{PartialString::StartsWith, "Vg", {"VgLeaf", "VgMp", "VgMpCap", "VgTb", "VgLeaf", "VgTh"}},
                    FindCase{PartialString::Contains, "T", {"VgTb", "VgTh"}}, FindCase{PartialString::EndsWith, "Cap", {"VgMpCap"}},
                    FindCase{PartialString::EndsWith, "x", {}}));

TEST_F(ObjectToolsTest, IdenticalIsTheDefaultFilter) {
    EXPECT_EQ(Names(ObjectTools::FindObjectsInChildren("VgTb", leaf)), (std::vector<std::string>{"VgTb"}));
    EXPECT_TRUE(ObjectTools::FindObjectsInChildren("VgT", leaf).empty());
}

class MarkerA : public Engine::ComponentOf<MarkerA> {};
class MarkerB : public Engine::ComponentOf<MarkerB> {};

TEST_F(ObjectToolsTest, AncestorSearches) {
    auto* onLeaf = leaf->AddComponent<MarkerA>();
    auto* onStile = stile->AddComponent<MarkerA>();
    bottom->AddComponent<MarkerB>();

    EXPECT_EQ(ObjectTools::FindInParents<MarkerA>(stile, true), onStile);
    EXPECT_EQ(ObjectTools::FindInParents<MarkerA>(stile, false), onLeaf);
    EXPECT_EQ(ObjectTools::FindInParents<MarkerA>(cap, false), onStile);
    EXPECT_EQ(ObjectTools::FindInParents<MarkerB>(inner, false), bottom->GetComponent<MarkerB>());
    EXPECT_EQ(ObjectTools::FindInParents<MarkerB>(bottom, false), nullptr);
    EXPECT_EQ(ObjectTools::FindInParents<MarkerA>(nullptr, true), nullptr);

    EXPECT_EQ(ObjectTools::FindParentWith<MarkerA>(stile, true), stile);
    EXPECT_EQ(ObjectTools::FindParentWith<MarkerA>(stile, false), leaf);
    EXPECT_EQ(ObjectTools::FindParentWith<MarkerB>(inner, true), bottom);
    EXPECT_EQ(ObjectTools::FindParentWith<MarkerB>(top, true), nullptr);

    EXPECT_TRUE(ObjectTools::HasComponent<MarkerA>(leaf));
    EXPECT_FALSE(ObjectTools::HasComponent<MarkerB>(leaf));
    EXPECT_FALSE(ObjectTools::HasComponent<MarkerB>(nullptr));

    EXPECT_EQ(Snaploom::firstComponentOnAncestor<MarkerA>(cap), onStile);
    EXPECT_EQ(Snaploom::firstComponentOnAncestor<MarkerA>(stile), onStile);
    EXPECT_EQ(Snaploom::firstComponentOnAncestor<MarkerB>(top), nullptr);
    EXPECT_EQ(Snaploom::firstAncestorWithComponent<MarkerB>(inner), bottom);
    EXPECT_EQ(Snaploom::firstAncestorWithComponent<MarkerA>(top), leaf);
    EXPECT_EQ(Snaploom::firstAncestorWithComponent<MarkerB>(stile), nullptr);
}

TEST_F(ObjectToolsTest, HierarchyMaterialsAreDistinctInOrderOfFirstAppearance) {
    auto paint = std::make_shared<Engine::Material>();
    paint->name = "Paint";
    auto wood = std::make_shared<Engine::Material>();
    wood->name = "Wood";
    leaf->AddComponent<Engine::MeshRendererComponent>()->SetSharedMaterials({paint});
    stile->AddComponent<Engine::MeshRendererComponent>()->SetSharedMaterials({wood, paint});
    cap->AddComponent<Engine::MeshRendererComponent>()->SetSharedMaterials({wood, nullptr});

    const auto shared = ObjectTools::GetHierarchySharedMaterials(leaf);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], paint);
    EXPECT_EQ(shared[1], wood);

    // Own instances: one per renderer slot, so the same material on three renderers gives three.
    const auto own = ObjectTools::GetHierarchyMaterials(leaf);
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[0]->name, "Paint (Instance)");
    EXPECT_EQ(own[1]->name, "Wood (Instance)");
    EXPECT_EQ(own[2]->name, "Paint (Instance)");
    EXPECT_EQ(own[3]->name, "Wood (Instance)");
    EXPECT_NE(own[0], paint);
    // Asked again, the renderers keep their instances.
    EXPECT_EQ(ObjectTools::GetHierarchyMaterials(leaf), own);
    EXPECT_TRUE(ObjectTools::GetHierarchyMaterials(nullptr).empty());
}

TEST_F(ObjectToolsTest, CopiesOfTemplatesArePlacedUnderTheirParent) {
    auto* templateObject = Place(MakeBoxObject("Picket", nullptr, {0, 0, 0}, {0.1f, 1, 0.02f}), {7, 7, 7}, {3, 3, 3}, {0, 45, 0});
    const auto turn = Engine::Quaternion::Euler(0, 0, 90);

    SceneObject* plain = ObjectTools::CreateFromTemplate(templateObject, leaf);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->name, "Picket(Clone)");
    EXPECT_EQ(plain->GetParent(), leaf);
    EXPECT_EQ(plain->GetLocalPosition(), Vector3::zero());
    EXPECT_EQ(plain->GetLocalRotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(plain->GetLocalScale(), Vector3::one());
    EXPECT_NE(plain->GetComponent<Engine::MeshHolder>(), nullptr);

    SceneObject* placed = ObjectTools::CreateFromTemplate(templateObject, leaf, {1, 2, 3});
    EXPECT_EQ(placed->GetLocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(placed->GetLocalScale(), Vector3::one());

    SceneObject* turned = ObjectTools::CreateFromTemplate(templateObject, leaf, {1, 2, 3}, turn);
    EXPECT_EQ(turned->GetLocalRotation(), turn);
    EXPECT_EQ(turned->GetLocalScale(), Vector3::one());

    SceneObject* scaled = ObjectTools::CreateFromTemplate(templateObject, leaf, {1, 2, 3}, Vector3(-1, 2, 1));
    EXPECT_EQ(scaled->GetLocalRotation(), Engine::Quaternion::Identity());
    EXPECT_EQ(scaled->GetLocalScale(), Vector3(-1, 2, 1));

    SceneObject* full = ObjectTools::CreateFromTemplate(templateObject, leaf, {1, 2, 3}, turn, Vector3(-1, 2, 1));
    EXPECT_EQ(full->GetLocalRotation(), turn);
    EXPECT_EQ(full->GetLocalScale(), Vector3(-1, 2, 1));

    EXPECT_EQ(ObjectTools::CreateFromTemplate(nullptr, leaf), nullptr);
}

TEST_F(ObjectToolsTest, SetPOSetsLocalPositionAndRotation) {
    const auto turn = Engine::Quaternion::Euler(10, 20, 30);
    ObjectTools::SetPO(stile, {0.5f, 0, -1}, turn);
    EXPECT_EQ(stile->GetLocalPosition(), Vector3(0.5f, 0, -1));
    EXPECT_EQ(stile->GetLocalRotation(), turn);
}

TEST_F(ObjectToolsTest, ObjectFromTemplateIsShiftedByItsScaledBox) {
    auto* post = Place(MakeBoxObject("Post", nullptr, {-0.1f, 0, 0}, {0.3f, 1, 1}), {0, 0, 0}, {2, 1, 1});
    const int rootsBefore = runtime.GetRootCount();
    // Scaled box on x: -0.2 .. 0.6, centre 0.2.
    EXPECT_TRUE(Near(ObjectTools::CreateObjectFromTemplate(post, {1, 2, 3}, Quorvel::Enums::Alignment::xLeft), {1.2f, 2, 3}));
    EXPECT_TRUE(Near(ObjectTools::CreateObjectFromTemplate(post, {1, 2, 3}, Quorvel::Enums::Alignment::xCenter), {0.8f, 2, 3}));
    EXPECT_TRUE(Near(ObjectTools::CreateObjectFromTemplate(post, {1, 2, 3}, Quorvel::Enums::Alignment::xRight), {0.4f, 2, 3}));
    EXPECT_TRUE(Near(ObjectTools::CreateObjectFromTemplate(post, {1, 2, 3}, Quorvel::Enums::Alignment::yTop), {1, 2, 3}));
    EXPECT_EQ(runtime.GetRootCount(), rootsBefore + 4);
    SceneObject* last = runtime.GetRootObjects().back();
    EXPECT_EQ(last->name, "Post(Clone)");
    EXPECT_EQ(last->GetParent(), nullptr);
    EXPECT_TRUE(Near(last->GetPosition(), {1, 2, 3}));
}

TEST_F(ObjectToolsTest, DestroyObjectEndsItAtTheEndOfTheFrame) {
    Engine::Ref<SceneObject> handle(top);
    ObjectTools::DestroyObject(top);
    ObjectTools::DestroyObject(nullptr);
    EXPECT_TRUE(handle);
    runtime.Step(0.02f);
    EXPECT_FALSE(handle);
    EXPECT_EQ(leaf->GetChildCount(), 2);
}

}  // namespace
