// The ray casts' broad phase gives the same hits as testing every collider: over a scene of
// turned, nested boxes and a mesh collider, while objects move, parents move, colliders are
// switched off, boxes change size, in one frame and across frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace {

using Engine::Collider;
using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::Vector3;

// Every registered collider, one by one, in registry order; the nearest by distance, then by age.
std::vector<RaycastHit> EveryCollider(const Ray& ray, float maxDistance, std::uint32_t mask) {
    std::vector<RaycastHit> hits;
    for (const Collider* collider : Engine::ColliderRegistry::All()) {
        if (!Physics::LayerInMask(collider->GetObject()->layer, mask)) continue;
        if (auto hit = collider->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return hits;
}

struct BroadPhaseScene {
    Engine::Runtime runtime;
    std::mt19937 random{7};
    std::vector<Engine::BoxCollider*> boxes;
    std::vector<Engine::SceneObject*> groups;

    BroadPhaseScene() {
        std::uniform_real_distribution<float> place(-6.0f, 6.0f), size(0.05f, 1.2f), turn(0.0f, 360.0f);
        for (int g = 0; g < 8; ++g) {
            Engine::SceneObject* group = Engine::CreateObject("Group");
            group->SetLocalPosition({place(random), place(random) * 0.3f, place(random) + 8.0f});
            group->SetLocalRotation(Engine::Quaternion::Euler(turn(random), turn(random), 0));
            group->SetLocalScale({1.0f, g % 3 == 0 ? -1.5f : 1.0f, 0.8f});
            groups.push_back(group);
            for (int i = 0; i < 40; ++i) {
                Engine::BoxCollider* box = PhysicsTest::AddBox("Box", {place(random) * 0.4f, place(random) * 0.4f, place(random) * 0.2f},
                                                               {size(random), size(random), size(random)}, i % 3, group);
                box->GetObject()->SetLocalRotation(Engine::Quaternion::Euler(0, turn(random), turn(random)));
                boxes.push_back(box);
            }
        }
        // A mesh collider: the broad phase leaves it to every cast.
        Engine::SceneObject* wall = Engine::CreateObject("Wall");
        wall->SetLocalPosition({0, 0, 14});
        auto mesh = std::make_shared<Engine::Mesh>("quad");
        mesh->SetVertices({{-8, -4, 0}, {8, -4, 0}, {8, 4, 0}, {-8, 4, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        wall->AddComponent<Engine::MeshHolder>()->SetSharedMesh(mesh);
        wall->AddComponent<Engine::MeshCollider>();
    }

    std::vector<Ray> Rays(int count) {
        std::uniform_real_distribution<float> aim(-7.0f, 7.0f);
        std::vector<Ray> rays;
        for (int i = 0; i < count; ++i) rays.emplace_back(Vector3(aim(random) * 0.2f, 0.5f, -4.0f), Vector3(aim(random), aim(random) * 0.4f, 14.0f));
        return rays;
    }

    // Casts every ray both ways and compares with the reference; the number of hits seen.
    int Compare(const std::vector<Ray>& rays, const char* when) const {
        int seen = 0;
        for (const std::uint32_t mask : {Physics::allLayers, 1u << 1}) {
            for (const Ray& ray : rays) {
                for (const float limit : {Engine::Mathf::Infinity, 11.0f}) {
                    const std::vector<RaycastHit> expected = EveryCollider(ray, limit, mask);
                    const std::vector<RaycastHit> all = Physics::RaycastAll(ray, limit, mask);
                    EXPECT_EQ(all.size(), expected.size()) << when;
                    for (std::size_t i = 0; i < std::min(all.size(), expected.size()); ++i) {
                        EXPECT_EQ(all[i].collider.Get(), expected[i].collider.Get()) << when << " hit " << i;
                        EXPECT_EQ(all[i].distance, expected[i].distance) << when;
                    }
                    const auto nearest = Physics::Raycast(ray, limit, mask);
                    EXPECT_EQ(nearest.has_value(), !expected.empty()) << when;
                    if (nearest && !expected.empty()) {
                        EXPECT_EQ(nearest->collider.Get(), expected.front().collider.Get()) << when;
                    }
                    seen += static_cast<int>(expected.size());
                }
            }
        }
        return seen;
    }
};

}  // namespace

TEST(BroadPhase, SameHitsAsEveryColliderWhileTheSceneChanges) {
    BroadPhaseScene scene;
    const std::vector<Ray> rays = scene.Rays(150);
    EXPECT_GT(scene.Compare(rays, "built"), 200);

    // In the same frame: single boxes move and turn, whole groups move, some boxes go off.
    std::uniform_real_distribution<float> nudge(-1.5f, 1.5f);
    for (std::size_t i = 0; i < scene.boxes.size(); i += 7)
        scene.boxes[i]->GetObject()->SetLocalPosition(scene.boxes[i]->GetObject()->GetLocalPosition() + Vector3(nudge(scene.random), 0, nudge(scene.random)));
    scene.Compare(rays, "boxes moved");
    scene.groups[2]->SetLocalPosition(scene.groups[2]->GetLocalPosition() + Vector3(2.0f, 0.5f, -1.0f));
    scene.groups[5]->SetLocalRotation(Engine::Quaternion::Euler(0, 45, 10));
    scene.Compare(rays, "groups moved");
    for (std::size_t i = 3; i < scene.boxes.size(); i += 11) scene.boxes[i]->SetEnabled(false);
    scene.groups[6]->SetActive(false);
    scene.Compare(rays, "colliders off");

    // Boxes resized, then a new frame.
    for (std::size_t i = 1; i < scene.boxes.size(); i += 5) scene.boxes[i]->size = scene.boxes[i]->size * 2.5f;
    scene.runtime.Step(1.0f / 60.0f);
    scene.Compare(rays, "boxes resized, next frame");
    // A box resized in this frame counts at once when anything moves after it.
    scene.boxes[0]->size = Vector3(6, 6, 6);
    scene.groups[0]->SetLocalPosition(scene.groups[0]->GetLocalPosition() + Vector3(0.01f, 0, 0));
    scene.Compare(rays, "resized and moved");
}
