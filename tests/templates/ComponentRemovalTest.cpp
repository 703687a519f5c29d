// Component kinds named by text on a loaded product: the kinds the templates carry are the kinds
// the screen wiring can remove.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TemplateContent.h"
#include "geometry/ComponentOperator.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentKinds.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/ComponentKinds.h"
#include "product/ElementHelper.h"
#include "product/ElementProperties.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"

namespace {

using Engine::SceneObject;
using Quorvel::Tools::ComponentOperator;
using Engine::ComponentKinds;

// The demo gate the app starts with.
constexpr const char* kGate = "3D/Portail/PortailAjoureBarreaux";

using Has = bool (*)(const SceneObject&);

template <class T>
bool HasKind(const SceneObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// The first object of the hierarchy (each object before its children) that has the kind.
SceneObject* FirstWith(SceneObject& object, Has has) {
    if (has(object)) return &object;
    for (int i = 0; i < object.GetChildCount(); ++i)
        if (SceneObject* found = FirstWith(*object.GetChild(i), has)) return found;
    return nullptr;
}

int CountWith(const SceneObject& object, Has has) {
    int count = has(object) ? 1 : 0;
    for (int i = 0; i < object.GetChildCount(); ++i) count += CountWith(*object.GetChild(i), has);
    return count;
}

struct KindCase {
    const char* kind;
    Has has;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.kind; }

class ComponentRemovalTest : public TemplateTest::TemplateFixture, public testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        Configuration::RegisterComponentKinds();
    }
};

TEST_P(ComponentRemovalTest, RemoveComponentByNameRemovesItFromALoadedGate) {
    const KindCase& c = GetParam();
    SceneObject* gate = Configuration::TemplateLoader::Instantiate(kGate);
    ASSERT_NE(gate, nullptr);
    SceneObject* carrier = FirstWith(*gate, c.has);
    ASSERT_NE(carrier, nullptr) << "the gate carries a " << c.kind;
    const int carriers = CountWith(*gate, c.has);
    const int components = carrier->GetComponentCount();

    carrier->AddComponent<ComponentOperator>()->RemoveComponent(c.kind);
    runtime.Step(0.02f);

    EXPECT_FALSE(c.has(*carrier));
    // Only that component went: the operator came, the rest of the object and the other carriers stay.
    EXPECT_EQ(carrier->GetComponentCount(), components);
    EXPECT_EQ(CountWith(*gate, c.has), carriers - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ComponentRemovalTest,
    testing::Values(KindCase{"Product", &HasKind<Configuration::Product>}, KindCase{"ElementHelper", &HasKind<Configuration::ElementHelper>},
                    KindCase{"ElementProperties", &HasKind<Configuration::ElementProperties>},
                    KindCase{"BoxCollider", &HasKind<Engine::BoxCollider>}, KindCase{"Animator", &HasKind<Engine::Animator>},
                    KindCase{"MeshHolder", &HasKind<Engine::MeshHolder>},
                    KindCase{"MeshRendererComponent", &HasKind<Engine::MeshRendererComponent>}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.kind); });

TEST(ComponentKindsTest, EveryKindTheTemplatesBuildCanBeNamed) {
    Configuration::RegisterComponentKinds();
    const std::vector<std::string> names = ComponentKinds::BuilderNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_NE(ComponentKinds::Find(name), nullptr) << name;
}

}  // namespace
