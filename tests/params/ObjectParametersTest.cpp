#include "params/ObjectParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/DynamicParameters.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace {

using Quorvel::DynamicParameters::DynamicParameters;
using Quorvel::DynamicParameters::ObjectParameters;
using Strings = std::vector<std::string>;

class ObjectParametersTest : public testing::Test {
protected:
    void TearDown() override {
        for (Engine::SceneObject* object : {a, b})
            if (object) Engine::DestroyImmediate(object);
    }

    Engine::Runtime runtime;
    Engine::SceneObject* a = Engine::CreateObject("a");
    Engine::SceneObject* b = Engine::CreateObject("b");
};

TEST_F(ObjectParametersTest, NoObjectIsTheEmptyValue) {
    ObjectParameters bag;
    bag.Register("VgTh", a);
    bag.Register("none", nullptr);
    bag.Register("PMp", b);
    EXPECT_EQ(bag.GetIDList(), (Strings{"VgTh", "PMp"}));
    EXPECT_EQ(bag.GetByID("VgTh").Get(), a);
    EXPECT_EQ(bag.GetByID("missing").Get(), nullptr);
    EXPECT_EQ(bag.FindIndexFor(ObjectParameters::ObjectRef(b)), 1);

    bag.Register("VgTh", nullptr);
    EXPECT_EQ(bag.GetIDList(), (Strings{"PMp"}));
}

TEST_F(ObjectParametersTest, DestroyedObjectsReadAsNoneAndAreRemovedOnRequest) {
    ObjectParameters bag;
    bag.Register("a", a);
    bag.Register("b", b);
    bag.Register("a2", a);
    const ObjectParameters::ObjectRef handleA(a);
    Engine::DestroyImmediate(a);
    a = nullptr;
    EXPECT_EQ(bag.GetByID("a").Get(), nullptr);
    EXPECT_EQ(bag.FindIndexFor(ObjectParameters::ObjectRef(b)), 1);
    EXPECT_EQ(bag.GetIDList().size(), 3u);  // still held until asked

    bag.RemoveNullValueEntries();
    EXPECT_EQ(bag.GetIDList(), (Strings{"b"}));

    // Registering a destroyed object is registering none.
    bag.Register("b", handleA);
    EXPECT_TRUE(bag.GetIDList().empty());
}

TEST_F(ObjectParametersTest, ContainsIDFallsBackToStarPatterns) {
    ObjectParameters bag;
    bag.Register("PMpVgTh", a);
    bag.Register("VgBas", b);
    struct Case {
        const char* id;
        bool contained;
    };
    const Case cases[] = {
        {"VgBas", true}, {"Vg*", true}, {"*Th", true}, {"*Mp*", true},
        {"Vg", false},   {"Th*", false}, {"VgBa", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bag.ContainsID(c.id), c.contained) << c.id;
}

TEST(DynamicParameters, GroupsFiveEmptyBags) {
    DynamicParameters parameters;
    EXPECT_FALSE(parameters.objects.onlyTemplates);
    EXPECT_TRUE(parameters.templates.onlyTemplates);
    EXPECT_TRUE(parameters.ints.GetIDList().empty());
    EXPECT_TRUE(parameters.floats.GetIDList().empty());
    EXPECT_TRUE(parameters.strings.GetIDList().empty());
}

}  // namespace
