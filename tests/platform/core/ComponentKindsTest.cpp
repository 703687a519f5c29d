#include "platform/core/ComponentKinds.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace {

using Engine::ComponentKinds;
using Group = Engine::ComponentKinds::Group;

class Hinge : public Engine::ComponentOf<Hinge> {};
class Latch : public Engine::ComponentOf<Latch> {};

// A builder that adds nothing and reports which group's builder ran.
ComponentKinds::Builder Named(std::string label, std::string& ran) {
    return [label, &ran](Engine::SceneObject&, const nlohmann::json&, std::string&) {
        ran = label;
        return true;
    };
}

class ComponentKindsTest : public testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::SceneObject* gate = Engine::CreateObject("Gate");
};

TEST_F(ComponentKindsTest, FindersAndBuildersAreLookedUpEachInTheFirstGroupThatHasOne) {
    // The application has a builder only, the engine a finder only: each lookup finds the one there is.
    std::string ran;
    ComponentKinds::RegisterBuilder("Lock", Named("application", ran), Group::Application);
    ComponentKinds::Register<Latch>("Lock", Group::Engine);
    gate->AddComponent<Latch>();

    EXPECT_EQ(ComponentKinds::FindOn(*gate, "Lock"), gate->GetComponent<Latch>());
    const ComponentKinds::Builder* builder = ComponentKinds::FindBuilder("Lock");
    ASSERT_NE(builder, nullptr);
    std::string error;
    EXPECT_TRUE((*builder)(*gate, nlohmann::json::object(), error));
    EXPECT_EQ(ran, "application");

    // Once the engine has a builder too, the application's still comes first.
    ComponentKinds::RegisterBuilder("Lock", Named("engine", ran), Group::Engine);
    EXPECT_TRUE((*ComponentKinds::FindBuilder("Lock"))(*gate, nlohmann::json::object(), error));
    EXPECT_EQ(ran, "application");

    ASSERT_TRUE(ComponentKinds::Unregister("Lock", Group::Application));
    EXPECT_TRUE((*ComponentKinds::FindBuilder("Lock"))(*gate, nlohmann::json::object(), error));
    EXPECT_EQ(ran, "engine");
}

TEST_F(ComponentKindsTest, UnregisteringAKindForgetsItsFinderAndItsBuilder) {
    std::string ran;
    ComponentKinds::Register<Hinge>("Hinge");
    ComponentKinds::RegisterBuilder("Hinge", Named("hinge", ran));
    gate->AddComponent<Hinge>();
    ASSERT_NE(ComponentKinds::FindOn(*gate, "Hinge"), nullptr);

    EXPECT_TRUE(ComponentKinds::Unregister("Hinge", Group::Application));
    EXPECT_FALSE(ComponentKinds::Unregister("Hinge", Group::Application));
    EXPECT_EQ(ComponentKinds::FindOn(*gate, "Hinge"), nullptr);
    EXPECT_EQ(ComponentKinds::FindBuilder("Hinge"), nullptr);
}

TEST_F(ComponentKindsTest, BuilderNamesListEachKindWithABuilderOnceInNameOrder) {
    std::string ran;
    ComponentKinds::RegisterBuilder("Zone", Named("a", ran), Group::Engine);
    ComponentKinds::RegisterBuilder("Zone", Named("b", ran), Group::Application);
    ComponentKinds::RegisterBuilder("Anchor", Named("c", ran), Group::Engine);
    ComponentKinds::Register<Hinge>("Hinge");  // a finder only
    EXPECT_EQ(ComponentKinds::BuilderNames(), (std::vector<std::string>{"Anchor", "Zone"}));
}

}  // namespace
