// A template's box collider may be a trigger: the setting is read, and left out it is a plain
// collider; a setting of the wrong type refuses the template.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "TemplateContent.h"
#include "platform/physics/BoxCollider.h"
#include "product/TemplateLoader.h"
#include "templates/GltfWriter.h"
#include "templates/MeshShapes.h"
#include "templates/ProductBuilder.h"

namespace {

using nlohmann::json;

class TriggerTemplateTest : public TemplateTest::TemplateFixture {
protected:
    // Passes the collider's JSON through the writer and the loader: it becomes the root node's
    // only component, is written as glTF text and is read back from those bytes. A null result is
    // left for the caller to judge, since refusal is an expected outcome.
    Engine::SceneObject* Build(const json& collider) {
        const Quorvel::Templates::MeshRecord mesh = *Quorvel::Templates::ProductBuilder::PanelMesh("pan_remp_2s");
        Quorvel::Templates::NodeRecord root("Gate");
        root.mesh = mesh.name;
        root.components = json::array({collider});
        std::string error;
        // The mesh is supplied under the same name that the root node refers to.
        const std::string text = Quorvel::Templates::GltfWriter::WriteText(root, {{mesh.name, mesh}}, error);
        EXPECT_TRUE(error.empty()) << error;
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        return Configuration::TemplateLoader::BuildFromBytes(bytes, "trigger");
    }
};

TEST_F(TriggerTemplateTest, BoxCollidersAreTriggersOnlyWhenTheTemplateSaysSo) {
    struct Case {
        json entry;
        bool built;
        bool trigger;
    };
    // The middle rows also leave out the size, so neither it nor the trigger setting is needed to
    // build.
    const Case cases[] = {
        {{{"kind", "BoxCollider"}, {"size", {2, 1, 0.1}}, {"isTrigger", true}}, true, true},
        {{{"kind", "BoxCollider"}, {"isTrigger", false}}, true, false},
        {{{"kind", "BoxCollider"}}, true, false},
        {{{"kind", "BoxCollider"}, {"isTrigger", "yes"}}, false, false},
    };
    for (const Case& c : cases) {
        Engine::SceneObject* gate = Build(c.entry);
        ASSERT_EQ(gate != nullptr, c.built) << c.entry.dump();
        // A refused row ends here: there is no object to inspect, so its trigger value is never
        // compared.
        if (!gate) continue;
        const auto* collider = gate->GetComponent<Engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->isTrigger, c.trigger) << c.entry.dump();
    }
}

}  // namespace
