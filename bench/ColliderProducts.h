#pragma once
// The physics benchmarks' scene: 20 products in a row along x, 4 units apart and each turned a
// little more; each a lattice of 10 x 20 small box colliders (posts, rails) on layers 0 to 3.
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"

namespace BenchScenes {

constexpr int productCount = 20;
constexpr int collidersPerProduct = 200;

inline void BuildColliderProducts() {
    for (int p = 0; p < productCount; ++p) {
        Engine::SceneObject* product = Engine::CreateObject("Product");
        product->SetLocalPosition({static_cast<float>(p) * 4.0f - 40.0f, 0.0f, 10.0f});
        product->SetLocalRotation(Engine::Quaternion::Euler(0.0f, static_cast<float>(p) * 7.0f, 0.0f));
        for (int i = 0; i < collidersPerProduct; ++i) {
            Engine::SceneObject* member = Engine::CreateObject("Member", product);
            member->layer = i % 4;
            member->SetLocalPosition({static_cast<float>(i % 10) * 0.35f - 1.6f, static_cast<float>(i / 10) * 0.1f, 0.0f});
            member->AddComponent<Engine::BoxCollider>()->size = {0.08f, 0.08f, 0.08f + 0.01f * static_cast<float>(i % 5)};
        }
    }
}

}  // namespace BenchScenes
