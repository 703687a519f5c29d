#pragma once
// Small hand-built scenes for the geometry tests: objects whose mesh is a box given by its
// corners, a fake element-properties component, and vector comparison with a tolerance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/IElementProperties.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/MeshHolder.h"
#include "support/Near.h"

namespace GeometryTest {

using Engine::Vector3;

// A mesh holding the eight corners of the box from min to max (no triangles).
inline std::shared_ptr<Engine::Mesh> MakeBoxMesh(const std::string& name, const Vector3& min, const Vector3& max) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    mesh->SetVertices(std::move(corners));
    mesh->RecalculateBounds();
    return mesh;
}

// An object under parent carrying a box mesh from min to max.
inline Engine::SceneObject* MakeBoxObject(const std::string& name, Engine::SceneObject* parent, const Vector3& min, const Vector3& max) {
    Engine::SceneObject* object = Engine::CreateObject(name, parent);
    object->AddComponent<Engine::MeshHolder>()->SetSharedMesh(MakeBoxMesh(name, min, max));
    return object;
}

inline Engine::SceneObject* Place(Engine::SceneObject* object, const Vector3& localPosition, const Vector3& localScale = Vector3::one(),
                                  const Vector3& eulerDegrees = Vector3::zero()) {
    object->SetLocalPosition(localPosition);
    object->SetLocalScale(localScale);
    object->SetLocalEulerAngles(eulerDegrees);
    return object;
}

class FakeElementProperties : public Engine::ComponentOf<FakeElementProperties>, public Configuration::IElementProperties {
public:
    std::vector<Configuration::ZoneOffsetData> offsets;
    int dependencyUpdates = 0;

    const std::vector<Configuration::ZoneOffsetData>& GetZoneOffsetData() const override { return offsets; }
    void UpdateDependencyTransforms() override { ++dependencyUpdates; }
};

using TestSupport::Near;

}  // namespace GeometryTest
