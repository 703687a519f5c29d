#pragma once
// Hand-built product hierarchies for the product tests: objects whose mesh is a box given by its
// corners, element objects with their helper, and vector comparison with a tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "product/ElementHelper.h"
#include "support/Near.h"

namespace ProductTest {

using Engine::Vector3;

// An object under parent whose mesh holds the eight corners of the box from min to max.
inline Engine::SceneObject* MakeBox(const std::string& name, Engine::SceneObject* parent, const Vector3& min, const Vector3& max) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    mesh->SetVertices(std::move(corners));
    mesh->RecalculateBounds();
    Engine::SceneObject* object = Engine::CreateObject(name, parent);
    object->AddComponent<Engine::MeshHolder>()->SetSharedMesh(std::move(mesh));
    return object;
}

// A box object that is the element `code` of its product.
inline Engine::SceneObject* MakeElement(const std::string& code, Engine::SceneObject* parent, const Vector3& min, const Vector3& max) {
    Engine::SceneObject* object = MakeBox(code, parent, min, max);
    object->AddComponent<Configuration::ElementHelper>()->productComponentID = code;
    return object;
}

using TestSupport::Near;

}  // namespace ProductTest
