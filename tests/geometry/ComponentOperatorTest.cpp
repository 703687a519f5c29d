#include "geometry/ComponentOperator.h"

#include <gtest/gtest.h>

#include "platform/core/ComponentKinds.h"
#include "platform/core/Runtime.h"

namespace {

using Quorvel::Tools::ComponentOperator;
using Engine::ComponentKinds;

class Hinge : public Engine::ComponentOf<Hinge> {};
class Latch : public Engine::ComponentOf<Latch> {};

class ComponentOperatorTest : public testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::SceneObject* gate = Engine::CreateObject("Gate");
    ComponentOperator* componentOperator = gate->AddComponent<ComponentOperator>();
};

TEST_F(ComponentOperatorTest, RemovesTheNamedKindFromItsOwnObject) {
    ComponentKinds::Register<Hinge>("Hinge");
    gate->AddComponent<Hinge>();
    gate->AddComponent<Latch>();
    auto* other = Engine::CreateObject("Other");
    other->AddComponent<Hinge>();

    componentOperator->RemoveComponent("Hinge");
    runtime.Step(0.02f);
    EXPECT_EQ(gate->GetComponent<Hinge>(), nullptr);
    EXPECT_NE(gate->GetComponent<Latch>(), nullptr);
    EXPECT_NE(other->GetComponent<Hinge>(), nullptr);
}

TEST_F(ComponentOperatorTest, UnknownKindOrAbsentComponentChangesNothing) {
    gate->AddComponent<Latch>();
    ComponentKinds::Register<Hinge>("Hinge");
    const int before = gate->GetComponentCount();
    componentOperator->RemoveComponent("Latch");  // not registered
    componentOperator->RemoveComponent("Hinge");  // registered, none on the object
    runtime.Step(0.02f);
    EXPECT_EQ(gate->GetComponentCount(), before);
}

TEST_F(ComponentOperatorTest, ApplicationKindsComeBeforeOtherKindsOfTheSameName) {
    ComponentKinds::Register<Latch>("Lock", ComponentKinds::Group::Engine);
    ComponentKinds::Register<Hinge>("Lock", ComponentKinds::Group::Application);
    gate->AddComponent<Hinge>();
    gate->AddComponent<Latch>();
    componentOperator->RemoveComponent("Lock");
    runtime.Step(0.02f);
    EXPECT_EQ(gate->GetComponent<Hinge>(), nullptr);
    EXPECT_NE(gate->GetComponent<Latch>(), nullptr);

    ASSERT_TRUE(ComponentKinds::Unregister("Lock", ComponentKinds::Group::Application));
    componentOperator->RemoveComponent("Lock");
    runtime.Step(0.02f);
    EXPECT_EQ(gate->GetComponent<Latch>(), nullptr);
}

TEST_F(ComponentOperatorTest, RegistryStartsEmptyInEveryTest) {
    EXPECT_EQ(ComponentKinds::Find("Hinge"), nullptr);
    EXPECT_EQ(ComponentKinds::Find("Lock"), nullptr);
}

}  // namespace
