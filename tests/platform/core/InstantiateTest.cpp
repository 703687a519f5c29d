// Copies of hierarchies (Instantiate) and handles of destroyed objects and components.
#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "CoreTestComponents.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"

using namespace Engine;
using CoreTest::Journal;
using CoreTest::Marker;
using CoreTest::Recorder;

namespace {

class Link : public ComponentOf<Link> {
public:
    int value = 0;
    Ref<SceneObject> target;   // inside the copied hierarchy: follows the copy
    Ref<Link> partner;         // inside: follows the copy
    Ref<SceneObject> outside;  // outside: stays
    Event<int> onChanged;

    void RemapReferences(const CloneMap& map) override {
        map.Remap(target);
        map.Remap(partner);
        map.Remap(outside);
    }
};

class Unique : public ComponentOf<Unique> {
public:
    std::unique_ptr<int> resource = std::make_unique<int>(1);
};

struct Template {
    Journal journal;
    Runtime runtime;
    SceneObject* elsewhere = CreateObject("Elsewhere");
    SceneObject* gate = CreateObject("Gate");
    SceneObject* left = CreateObject("LeafL", gate);
    SceneObject* right = CreateObject("LeafR", gate);
    SceneObject* bar = CreateObject("Bar", right);
    Link* gateLink = gate->AddComponent<Link>();
    Link* barLink = bar->AddComponent<Link>();

    Template() {
        gate->layer = 5;
        gate->tag = "Product";
        gate->SetLocalPosition({1, 2, 3});
        gate->SetLocalEulerAngles({0, 30, 0});
        right->SetLocalScale({-1, 1, 1});
        left->SetActive(false);
        CoreTest::AddRecorder(left, journal, "left");
        gateLink->value = 7;
        gateLink->target = bar;
        gateLink->partner = barLink;
        gateLink->outside = elsewhere;
        barLink->partner = gateLink;
    }
};

TEST(Instantiate, CopiesTheWholeHierarchyWithNamesSettingsAndTransforms) {
    Template t;
    SceneObject* copy = Instantiate(t.gate);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Gate(Clone)");
    EXPECT_EQ(copy->layer, 5);
    EXPECT_EQ(copy->tag, "Product");
    ASSERT_EQ(copy->GetChildCount(), 2);
    EXPECT_EQ(copy->GetChild(0)->name, "LeafL");
    EXPECT_EQ(copy->GetChild(1)->name, "LeafR");
    ASSERT_NE(copy->Find("LeafR/Bar"), nullptr);
    EXPECT_FALSE(copy->GetChild(0)->activeSelf());
    EXPECT_EQ(copy->GetChild(1)->GetLocalScale(), Vector3(-1, 1, 1));
    EXPECT_EQ(copy->GetPosition(), t.gate->GetPosition());
    EXPECT_TRUE(copy->GetRotation() == t.gate->GetRotation());
    EXPECT_EQ(copy->Find("LeafR/Bar")->GetPosition(), t.bar->GetPosition());
    EXPECT_EQ(t.runtime.GetRootCount(), 3);
    EXPECT_EQ(t.gate->name, "Gate") << "the original is untouched";
}

TEST(Instantiate, RemapsHandlesIntoTheCopyAndKeepsOthers) {
    Template t;
    SceneObject* copy = Instantiate(t.gate);
    Link* copyLink = copy->GetComponent<Link>();
    Link* copyBarLink = copy->Find("LeafR/Bar")->GetComponent<Link>();
    ASSERT_NE(copyLink, nullptr);
    ASSERT_NE(copyBarLink, nullptr);
    EXPECT_NE(copyLink, t.gateLink);
    EXPECT_EQ(copyLink->value, 7);
    EXPECT_EQ(copyLink->target.Get(), copy->Find("LeafR/Bar"));
    EXPECT_EQ(copyLink->partner.Get(), copyBarLink);
    EXPECT_EQ(copyBarLink->partner.Get(), copyLink);
    EXPECT_EQ(copyLink->outside.Get(), t.elsewhere);
    EXPECT_EQ(t.gateLink->partner.Get(), t.barLink) << "the original keeps its own handles";
}

TEST(Instantiate, CopiesEventWiringButNotRunTimeListeners) {
    Template t;
    std::vector<int> wired, runtimeHeard;
    t.gateLink->onChanged.AddPersistentListener([&](int v) { wired.push_back(v); });
    t.gateLink->onChanged.AddListener([&](int v) { runtimeHeard.push_back(v); });
    Link* copyLink = Instantiate(t.gate)->GetComponent<Link>();
    EXPECT_EQ(copyLink->onChanged.GetPersistentEventCount(), 1);
    EXPECT_EQ(copyLink->onChanged.GetListenerCount(), 0);
    copyLink->onChanged.Invoke(3);
    EXPECT_EQ(wired, std::vector<int>{3});
    EXPECT_TRUE(runtimeHeard.empty());
}

TEST(Instantiate, CopiesWakeLikeNewObjectsAndInactiveOnesWait) {
    Template t;
    SceneObject* activeHolder = CreateObject("Holder");
    CoreTest::AddRecorder(activeHolder, t.journal, "holder");
    t.journal.clear();

    SceneObject* copy = Instantiate(activeHolder);
    EXPECT_EQ(t.journal, (Journal{"holder.Awake", "holder.OnEnable"}));
    t.journal.clear();
    t.runtime.Step(0.1f);
    EXPECT_EQ(t.journal, (Journal{"holder.Start", "holder.Start", "holder.Update", "holder.Update", "holder.LateUpdate",
                                  "holder.LateUpdate"}))
        << "original and copy both start and run";

    t.journal.clear();
    SceneObject* gateCopy = Instantiate(t.gate);
    EXPECT_TRUE(t.journal.empty()) << "the inactive leaf's copy is not awake";
    gateCopy->GetChild(0)->SetActive(true);
    EXPECT_EQ(t.journal, (Journal{"left.Awake", "left.OnEnable"}));
    EXPECT_NE(copy->GetComponent<Recorder>(), activeHolder->GetComponent<Recorder>());
}

TEST(Instantiate, UnderAParentKeepsLocalValuesOrTheWorldPlacement) {
    Template t;
    SceneObject* parent = CreateObject("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});

    SceneObject* local = Instantiate(t.gate, parent);
    EXPECT_EQ(local->GetParent(), parent);
    EXPECT_EQ(local->GetLocalPosition(), t.gate->GetLocalPosition());
    EXPECT_EQ(local->GetLocalScale(), Vector3::one());

    SceneObject* world = Instantiate(t.gate, parent, true);
    EXPECT_EQ(world->GetPosition(), t.gate->GetPosition());
    EXPECT_TRUE(world->GetRotation() == t.gate->GetRotation());
    EXPECT_EQ(world->GetLossyScale(), Vector3::one());
}

TEST(Instantiate, ComponentThatCannotBeCopiedIsLeftOutWithAWarning) {
    Runtime runtime;
    SceneObject* original = CreateObject("Original");
    original->AddComponent<Unique>();
    original->AddComponent<Marker>("kept");
    Log::Capture capture;
    SceneObject* copy = Instantiate(original);
    EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
    ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Marker>()->label, "kept");
    EXPECT_TRUE(capture.Has(Log::Level::Warning, "Instantiate: a component of Original cannot be copied and was left out"));
}

TEST(Instantiate, NoneGivesNoneWithAnError) {
    Runtime runtime;
    Log::Capture capture;
    EXPECT_EQ(Instantiate(nullptr), nullptr);
    EXPECT_TRUE(capture.Has(Log::Level::Error, "Instantiate: the original is none"));
}

// ---- handles ----

struct HandleCase {
    const char* name;
    bool immediate;
};

void PrintTo(const HandleCase& c, std::ostream* out) { *out << c.name; }

class DestroyedHandles : public testing::TestWithParam<HandleCase> {};

TEST_P(DestroyedHandles, ReadNoneForTheObjectItsChildrenAndComponents) {
    Runtime runtime;
    SceneObject* parent = CreateObject("Parent");
    SceneObject* child = CreateObject("Child", parent);
    const Ref<SceneObject> parentRef(parent), childRef(child);
    const Ref<Marker> markerRef(child->AddComponent<Marker>());
    const Ref<Marker> loneRef(CreateObject("Lone")->AddComponent<Marker>());
    SceneObject* lone = loneRef->GetObject();

    auto destroy = GetParam().immediate ? DestroyImmediate : Destroy;
    destroy(parent);
    destroy(loneRef.Get());
    const bool readableInFrame = !GetParam().immediate;
    EXPECT_EQ(static_cast<bool>(parentRef), readableInFrame);
    EXPECT_EQ(static_cast<bool>(childRef), readableInFrame);
    EXPECT_EQ(static_cast<bool>(markerRef), readableInFrame);
    EXPECT_EQ(static_cast<bool>(loneRef), readableInFrame);
    runtime.Step(0.1f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_FALSE(loneRef);
    EXPECT_EQ(lone->GetComponentCount(), 0) << "only the component went";
    EXPECT_EQ(runtime.GetRootObjects(), std::vector<SceneObject*>{lone});

    destroy(nullptr);  // nothing happens
    runtime.Step(0.1f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestroyedHandles, testing::Values(HandleCase{"Deferred", false}, HandleCase{"Immediate", true}),
                         [](const testing::TestParamInfo<HandleCase>& info) { return std::string(info.param.name); });

TEST(DestroyedHandlesDuringCallbacks, OnDestroyStillSeesItsObjectAndSiblings) {
    Journal journal;
    Runtime runtime;
    SceneObject* object = CreateObject("Object");
    Recorder* recorder = CoreTest::AddRecorder(object, journal, "r");
    Marker* sibling = object->AddComponent<Marker>("sibling");
    std::string seen;
    recorder->onDestroy = [&](Recorder& me) { seen = me.GetComponent<Marker>() == sibling ? me.GetObject()->name : "lost"; };
    Destroy(object);
    runtime.Step(0.1f);
    EXPECT_EQ(seen, "Object");
}

}  // namespace
