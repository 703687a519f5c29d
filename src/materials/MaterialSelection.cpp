#include "materials/MaterialSelection.h"

#include <cstdio>

#include "params/StringTools.h"
#include "params/TextSplit.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace Quorvel::Tools {

namespace {

struct Test {
    StringTools::StringTest test = StringTools::StringTest::None;
    std::string value;
};

Test Classify(const std::string& pattern) {
    Test test;
    test.test = StringTools::GetStringTest(pattern, test.value);
    return test;
}

bool Passes(const std::string& name, const Test& test) { return StringTools::TestString(name, test.test, test.value); }

}  // namespace

std::string DesignerName(const std::string& materialName) {
    constexpr std::string_view kEnding = "(Instance)";
    if (!materialName.ends_with(kEnding)) return materialName;
    std::string name = materialName;
    const auto at = name.rfind(" (Instance)");
    if (at != std::string::npos) name.erase(at, std::string_view(" (Instance)").size());
    else name.erase(name.size() - kEnding.size());
    return std::string(StringTools::TrimWhiteSpace(name));
}

int ForEachSelectedMaterial(Engine::SceneObject* go, const std::string& searchPattern, const std::string& exclusionPattern,
                            SearchPatterns kind, const MaterialAction& action) {
    if (!go) return 0;
    const Test exclusion = Classify(exclusionPattern);
    std::vector<Test> searches;
    if (kind == SearchPatterns::Alternatives) {
        for (const std::string& alternative : SplitKeepingEmpty(searchPattern, '|')) searches.push_back(Classify(alternative));
    } else {
        searches.push_back(Classify(searchPattern));
    }
    const bool everyName = searches.size() == 1 && searches[0].test == StringTools::StringTest::None;
    int count = 0;
    for (Engine::MeshRendererComponent* renderer : go->GetComponentsInChildren<Engine::MeshRendererComponent>(true)) {
        // A copy of the list: the action may replace the renderer's materials.
        const std::vector<std::shared_ptr<Engine::Material>> materials = renderer->GetMaterials();
        for (const auto& material : materials) {
            if (!material) continue;
            material->name = DesignerName(material->name);
            const std::string& name = material->name;
            if (exclusion.test != StringTools::StringTest::None && Passes(name, exclusion)) continue;
            bool selected = everyName;
            for (std::size_t i = 0; !selected && i < searches.size(); ++i)
                selected = searches[i].test != StringTools::StringTest::None && Passes(name, searches[i]);
            if (!selected) continue;
            action(*renderer, *material);
            ++count;
        }
    }
    return count;
}

void ColorSelectedMaterials(Engine::SceneObject* go, const std::string& colorID, const Engine::Color& col,
                            const std::string& searchPattern, const std::string& exclusionPattern, SearchPatterns kind) {
    Engine::Log::Info("Applying " + ColorText(col) + " to " + NameOrNull(go) + ", except for materials named " + exclusionPattern);
    ForEachSelectedMaterial(go, searchPattern, exclusionPattern, kind, [&](Engine::MeshRendererComponent&, Engine::Material& material) {
        Engine::Log::Info("Applying " + ColorText(col) + " to " + material.name);
        material.SetColor(colorID, col);
    });
}

std::string ColorText(const Engine::Color& c) {
    char text[80];
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return text;
}

std::string NameOrNull(const Engine::SceneObject* go) { return go ? go->name : std::string("null"); }

}  // namespace Quorvel::Tools
