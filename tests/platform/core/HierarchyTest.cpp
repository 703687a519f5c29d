// The object tree: child order, sibling moves, paths, reparenting rules, and the component searches
// through it.
#include <gtest/gtest.h>

#include "CoreTestComponents.h"
#include "platform/core/Log.h"

using namespace Engine;
using CoreTest::Marker;

namespace {

std::vector<std::string> Names(const SceneObject* parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent->GetChildCount(); ++i) names.push_back(parent->GetChild(i)->name);
    return names;
}

template <class T>
std::vector<std::string> Labels(const std::vector<T*>& found) {
    std::vector<std::string> labels;
    for (const T* marker : found) labels.push_back(marker->label);
    return labels;
}

TEST(Hierarchy, SiblingIndexMovesAChildWithinItsParent) {
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    for (const char* name : {"A", "B", "C", "D"}) CreateObject(name, parent);
    SceneObject* c = parent->GetChild(2);
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    c->SetSiblingIndex(0);
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"C", "A", "B", "D"}));
    c->SetAsLastSibling();
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"A", "B", "D", "C"}));
    parent->GetChild(1)->SetSiblingIndex(99);  // clamped
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"A", "D", "C", "B"}));
    parent->GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(Names(parent), (std::vector<std::string>{"B", "A", "D", "C"}));
    EXPECT_EQ(parent->GetChild(4), nullptr);
    EXPECT_EQ(parent->GetChild(-1), nullptr);

    SceneObject* root2 = CreateObject("Root2");
    root2->SetAsFirstSibling();
    EXPECT_EQ(runtime.GetRootObjects().front(), root2);
}

TEST(Hierarchy, FindFollowsAPathOfChildNamesIncludingInactiveOnes) {
    Runtime runtime;
    SceneObject* gate = CreateObject("Gate");
    SceneObject* frame = CreateObject("Frame", gate);
    SceneObject* leaf = CreateObject("Leaf", frame);
    frame->SetActive(false);
    EXPECT_EQ(gate->Find("Frame/Leaf"), leaf);
    EXPECT_EQ(gate->Find("Frame"), frame);
    EXPECT_EQ(gate->Find("Leaf"), nullptr) << "only direct children at each step";
    EXPECT_EQ(gate->Find("Frame/Missing"), nullptr);
    EXPECT_EQ(gate->Find(""), nullptr);
    EXPECT_EQ(gate->Find("Frame//Leaf"), nullptr);
    EXPECT_TRUE(leaf->IsChildOf(gate));
    EXPECT_TRUE(leaf->IsChildOf(leaf));
    EXPECT_FALSE(gate->IsChildOf(leaf));
    EXPECT_EQ(leaf->GetRoot(), gate);
}

TEST(Hierarchy, SetParentRefusesCyclesAndMovesBetweenParents) {
    Runtime runtime;
    SceneObject* a = CreateObject("A");
    SceneObject* b = CreateObject("B", a);
    SceneObject* c = CreateObject("C", b);
    Log::Capture capture;
    a->SetParent(c);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_TRUE(capture.Has(Log::Level::Error, "SetParent: A cannot become a child of itself or of its own descendant C"));
    a->SetParent(a);
    EXPECT_EQ(a->GetParent(), nullptr);

    c->SetParent(a);
    EXPECT_EQ(Names(a), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(b->GetChildCount(), 0);
    c->SetParent(nullptr);
    EXPECT_EQ(runtime.GetRootCount(), 2);
    EXPECT_EQ(c->GetSiblingIndex(), 1);
}

TEST(Hierarchy, MovingUnderAnInactiveParentDeactivatesInTheHierarchy) {
    CoreTest::Journal journal;
    Runtime runtime;
    SceneObject* hidden = CreateObject("Hidden");
    hidden->SetActive(false);
    SceneObject* object = CreateObject("Object");
    CoreTest::AddRecorder(object, journal, "r");
    object->SetParent(hidden);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(object->activeInHierarchy());
    object->SetParent(nullptr);
    EXPECT_EQ(journal, (CoreTest::Journal{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"}));
}

struct SearchTree {
    Runtime runtime;
    SceneObject* root = CreateObject("Root");
    SceneObject* first = CreateObject("First", root);
    SceneObject* firstChild = CreateObject("FirstChild", first);
    SceneObject* second = CreateObject("Second", root);
    SceneObject* secondChild = CreateObject("SecondChild", second);

    SearchTree() {
        secondChild->AddComponent<Marker>("secondChild");
        firstChild->AddComponent<Marker>("firstChild");
        second->AddComponent<Marker>("second");
        first->AddComponent<Marker>("first.a");
        first->AddComponent<Marker>("first.b");
        first->SetActive(false);
    }
};

TEST(ComponentSearch, InChildrenGoesSelfFirstThenDepthFirstInChildOrder) {
    SearchTree tree;
    EXPECT_EQ(Labels(tree.root->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"first.a", "first.b", "firstChild", "second", "secondChild"}));
    EXPECT_EQ(Labels(tree.root->GetComponentsInChildren<Marker>()), (std::vector<std::string>{"second", "secondChild"}));
    EXPECT_EQ(tree.root->GetComponentInChildren<Marker>()->label, "second");
    EXPECT_EQ(tree.root->GetComponentInChildren<Marker>(true)->label, "first.a");
    EXPECT_EQ(tree.first->GetComponentInChildren<Marker>(), nullptr) << "an inactive object finds nothing";
    tree.second->GetComponent<Marker>()->label = "second";  // self comes before children
    EXPECT_EQ(tree.second->GetComponentInChildren<Marker>()->label, "second");
}

TEST(ComponentSearch, InParentGoesSelfFirstThenUpwards) {
    SearchTree tree;
    EXPECT_EQ(tree.secondChild->GetComponentInParent<Marker>()->label, "secondChild");
    EXPECT_EQ(Labels(tree.secondChild->GetComponentsInParent<Marker>()), (std::vector<std::string>{"secondChild", "second"}));
    EXPECT_EQ(tree.firstChild->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(Labels(tree.firstChild->GetComponentsInParent<Marker>(true)),
              (std::vector<std::string>{"firstChild", "first.a", "first.b"}));
}

TEST(ComponentSearch, OnTheObjectAndThroughTheScene) {
    SearchTree tree;
    EXPECT_EQ(Labels(tree.first->GetComponents<Marker>()), (std::vector<std::string>{"first.a", "first.b"}));
    EXPECT_EQ(tree.first->GetAllComponents().size(), 2u);
    EXPECT_EQ(tree.first->GetComponent<CoreTest::Recorder>(), nullptr);
    Marker* onSecond = tree.second->GetComponent<Marker>();
    EXPECT_EQ(onSecond->GetComponent<Marker>(), onSecond);

    EXPECT_EQ(Labels(FindObjectsOfType<Marker>()), (std::vector<std::string>{"second", "secondChild"}));
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 5u);
    EXPECT_EQ(FindObjectOfType<Marker>()->label, "second");
    EXPECT_EQ(FindObject("SecondChild"), tree.secondChild);
    EXPECT_EQ(FindObject("FirstChild"), nullptr) << "inactive objects are not found by name";
    CreateObject("SecondChild");
    EXPECT_EQ(FindObject("SecondChild"), tree.secondChild) << "the first in scene order";
}

}  // namespace
