// The forms on the demo gates, as the app loads them: after a form, every openwork bar under a
// top rail reaches the rail's underside (neither short of it nor out above it), on both leaves
// of a swing gate and on a pedestrian gate, and every sheet panel's top edge follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ProductLoader.h"
#include "StartScene.h"
#include "SystemScene.h"
#include "geometry/ObjectTools.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/mesh/Mesh.h"
#include "platform/math/Rect.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/resources/FetchDelivery.h"
#include "platform/resources/StorageRoots.h"
#include "product/ChangeConfiguration.h"
#include "product/ComponentKinds.h"
#include "product/OpenworkLayout.h"
#include "product/Product.h"
#include "support/TestSupport.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// The demo gates' top rails are 6 to 8 cm high.
constexpr float kRailWidth = 0.06f;

struct Station {
    float x;
    float underside;
};

// The lowest point of each cross-section of a bent rail, in the product's frame, along x.
std::vector<Station> Underside(const SceneObject& rail, const SceneObject& root) {
    std::vector<Station> stations;
    const auto* holder = rail.GetComponent<Engine::MeshHolder>();
    if (!holder || !holder->GetSharedMesh()) return stations;
    for (const Vector3& vertex : holder->GetSharedMesh()->GetVertices()) {
        const Vector3 p = root.InverseTransformPoint(rail.TransformPoint(vertex));
        auto same = std::find_if(stations.begin(), stations.end(), [&](const Station& s) { return std::fabs(s.x - p.x) < 1e-3f; });
        if (same == stations.end()) stations.push_back({p.x, p.y});
        else same->underside = std::min(same->underside, p.y);
    }
    std::sort(stations.begin(), stations.end(), [](const Station& a, const Station& b) { return a.x < b.x; });
    return stations;
}

// The highest point of each cross-section of a panel, in the product's frame, along x.
std::vector<Station> Topside(const SceneObject& panel, const SceneObject& root) {
    std::vector<Station> stations;
    const auto* holder = panel.GetComponent<Engine::MeshHolder>();
    if (!holder || !holder->GetSharedMesh()) return stations;
    for (const Vector3& vertex : holder->GetSharedMesh()->GetVertices()) {
        const Vector3 p = root.InverseTransformPoint(panel.TransformPoint(vertex));
        auto same = std::find_if(stations.begin(), stations.end(), [&](const Station& s) { return std::fabs(s.x - p.x) < 1e-3f; });
        if (same == stations.end()) stations.push_back({p.x, p.y});
        else same->underside = std::max(same->underside, p.y);
    }
    return stations;
}

// The range of a mesh's light-map coordinates (zero without them).
Engine::Rect Island(const Engine::Mesh& mesh) {
    const std::vector<Engine::Vector2>& uv2 = mesh.GetUV2();
    if (uv2.empty() || uv2.size() != mesh.GetVertices().size()) return Engine::Rect();
    Engine::Vector2 low = uv2[0], high = uv2[0];
    for (const Engine::Vector2& c : uv2) low = Engine::Vector2::Min(low, c), high = Engine::Vector2::Max(high, c);
    return Engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

float UndersideAt(const std::vector<Station>& stations, float x) {
    for (std::size_t i = 1; i < stations.size(); ++i)
        if (x <= stations[i].x) {
            const float t = (x - stations[i - 1].x) / (stations[i].x - stations[i - 1].x);
            return stations[i - 1].underside + t * (stations[i].underside - stations[i - 1].underside);
        }
    return std::numeric_limits<float>::quiet_NaN();
}

struct Field {
    const char* rail;     // the top rail
    const char* element;  // the infill element under it
    bool bars;            // openwork, or a sheet panel
};

struct GateCase {
    const char* product;
    std::vector<Field> fields;
};

void PrintTo(const GateCase& gate, std::ostream* out) { *out << gate.product; }

// The gate, the form, and whether a first copy of the gate was shaped and replaced by a new one
// before (the rails' rest data is then at hand, so they bend at once).
using FormCase = std::tuple<GateCase, const char*, bool>;

class FormShapesTest : public testing::TestWithParam<FormCase> {
protected:
    void SetUp() override {
        Engine::StorageRoots::SetShippedAssetsRoot(QUORVEL_TEST_ASSETS);
        Engine::StorageRoots::SetPersistentDataRoot((dir / "data").string());
        Configuration::RegisterComponentKinds();
        Engine::FetchDelivery::Install(runtime);
    }
    void TearDown() override { Engine::StorageRoots::SetShippedAssetsRoot(""); }

    void RunUntilIdle() {
        for (int i = 0; i < 400 && !App::SystemScene::Idle(); ++i) runtime.Step(0.05f);
        runtime.Step(0.05f);
    }

    TestSupport::TempDir dir;
    Engine::Runtime runtime;
};

TEST_P(FormShapesTest, InfillReachesItsTopRail) {
    const auto& [gate, form, second] = GetParam();
    const App::SystemScene system = App::SystemScene::Build();
    App::StartSceneWiring wiring;
    wiring.startProduct = gate.product;
    wiring.productShown = [s = system.selections](SceneObject& content) { s->RegisterLoadedConfig(&content); };
    const App::StartScene scene = App::StartScene::Build(wiring);
    const auto waitForProduct = [&] {
        for (int i = 0; i < 400 && (scene.products->IsLoading() || !system.selections->ActiveProduct() || !App::SystemScene::Idle()); ++i)
            runtime.Step(0.05f);
    };
    waitForProduct();
    ASSERT_NE(system.selections->ActiveProduct(), nullptr);
    if (second) {
        system.selections->ApplySelection("formes", "B");
        RunUntilIdle();
        const Configuration::Product* first = system.selections->ActiveProduct();
        scene.products->Load(gate.product);
        waitForProduct();
        ASSERT_NE(system.selections->ActiveProduct(), first);
    }
    Configuration::Product* product = system.selections->ActiveProduct();
    ASSERT_NE(product, nullptr);
    // The light-map island each sheet panel reads before the form.
    std::vector<Engine::Rect> islands;
    for (const Field& field : gate.fields) {
        SceneObject* element = Quorvel::Tools::ObjectTools::FindObjectInChildren(field.element, product->GetObject());
        if (field.bars || !element || element->GetChildCount() == 0) continue;
        const auto* holder = element->GetChild(0)->GetComponent<Engine::MeshHolder>();
        ASSERT_NE(holder, nullptr);
        islands.push_back(Island(*holder->GetSharedMesh()));
    }
    system.selections->ApplySelection("formes", form);
    RunUntilIdle();

    SceneObject* root = product->GetObject();
    std::size_t sheet = 0;
    for (const auto& [railCode, field, bars] : gate.fields) {
        SCOPED_TRACE(railCode);
        SceneObject* rail = product->parameters.objects.GetByID(railCode).Get();
        SceneObject* element = Quorvel::Tools::ObjectTools::FindObjectInChildren(field, root);
        ASSERT_NE(rail, nullptr);
        ASSERT_NE(element, nullptr) << field;
        const std::vector<Station> underside = Underside(*rail, *root);
        ASSERT_GE(underside.size(), 10u);
        if (bars) {
            // The row the spacing rules laid out across the opening: equal gaps at both stiles.
            Configurator::OpenworkHandler* handler = Configurator::OpenworkLayout::Find(*element);
            ASSERT_NE(handler, nullptr);
            SceneObject* row = handler->GetObject();
            ASSERT_GT(row->GetChildCount(), 3);
            EXPECT_EQ(row->GetChildCount(), handler->numberOfElements);
            EXPECT_EQ(row->name, "Barreau@" + std::to_string(handler->numberOfElements));
            for (int i = 0; i < row->GetChildCount(); ++i) {
                SceneObject* bar = row->GetChild(i);
                // The bar's top face at both of its edges (its mesh runs from y 0 to 1).
                const auto* holder = bar->GetComponent<Engine::MeshHolder>();
                ASSERT_NE(holder, nullptr);
                const Engine::Bounds box = holder->GetSharedMesh()->GetBounds();
                const Vector3 left = root->InverseTransformPoint(bar->TransformPoint(Vector3(box.GetMin().x, 1, 0)));
                const Vector3 right = root->InverseTransformPoint(bar->TransformPoint(Vector3(box.GetMax().x, 1, 0)));
                const float top = std::max(left.y, right.y);
                const float rail = std::max(UndersideAt(underside, left.x), UndersideAt(underside, right.x));
                // Between two of the rail's ten stations its underside is a chord of the curve,
                // which the bar follows: the bar may end inside the rail, never short of it or
                // above it.
                EXPECT_GE(top, rail - 0.002f) << bar->name << " " << i << " at x " << (left.x + right.x) / 2;
                EXPECT_LE(top, rail + 0.5f * kRailWidth) << bar->name << " " << i << " at x " << (left.x + right.x) / 2;
            }
        } else {
            // A sheet panel: its top edge, section by section, under the rail's.
            ASSERT_GT(element->GetChildCount(), 0);
            SceneObject* panel = element->GetChild(0);
            // Swapped for a panel of ten sections, it still reads its own island of the light map.
            const auto* holder = panel->GetComponent<Engine::MeshHolder>();
            ASSERT_NE(holder, nullptr);
            const Engine::Rect island = Island(*holder->GetSharedMesh());
            const Engine::Rect before = islands.at(sheet++);
            EXPECT_NEAR(island.x, before.x, 1e-3f);
            EXPECT_NEAR(island.y, before.y, 1e-3f);
            EXPECT_NEAR(island.width, before.width, 1e-3f);
            EXPECT_NEAR(island.height, before.height, 1e-3f);
            const std::vector<Station> edge = Topside(*panel, *root);
            ASSERT_GE(edge.size(), 10u);
            for (const Station& station : edge) {
                const float rail = UndersideAt(underside, station.x);
                if (std::isnan(rail)) continue;  // the panel's edge within the stiles
                EXPECT_NEAR(station.underside, rail, 0.004f) << panel->name << " at x " << station.x;
            }
        }
    }
}

const GateCase kSwing{"PortailAjoureBarreaux", {{"VgTh", "R#Vg1", true}, {"VdTh", "R#Vd1", true}}};
const GateCase kPedestrian{"PortillonBarreaux", {{"PTh", "R#P2", true}}};
const GateCase kSheets{"PortailLisse", {{"VgTh", "R#Vg1", false}, {"VdTh", "R#Vd1", false}}};

INSTANTIATE_TEST_SUITE_P(DemoGates, FormShapesTest,
                         testing::Combine(testing::Values(kSwing, kPedestrian, kSheets), testing::Values("B", "E", "D"), testing::Bool()),
                         [](const testing::TestParamInfo<FormCase>& info) {
                             return std::string(std::get<0>(info.param).product) + "_" + std::get<1>(info.param) +
                                    (std::get<2>(info.param) ? "_SecondCopy" : "");
                         });

}  // namespace
