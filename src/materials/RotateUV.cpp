#include "materials/RotateUV.h"

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"

namespace Quorvel::Tools {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

void RotateUV::Update() {
    float mainAngle = mainRotation;
    if (rotation != 0.0f) {
        mainRotation = rotation;
        detailRotation = rotation;
        mainAngle = rotation;
    }
    SetParameters("_MainTex", "_MainRotation", mainAngle);
    SetParameters("_DetailAlbedoMap", "_DetailRotation", detailRotation);
}

void RotateUV::SetParameters(const std::string& texChannel, const std::string& uvID, float angle) {
    auto* renderer = GetComponent<Engine::MeshRendererComponent>();
    const auto material = renderer ? renderer->GetSharedMaterial() : nullptr;
    if (!material) return;
    tiling = material->GetTextureScale(texChannel);
    offset = material->GetTextureOffset(texChannel);
    const Matrix4x4 turn = Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(0, 0, angle), Vector3(tiling.x, tiling.y, 0));
    const Matrix4x4 to = Matrix4x4::TRS(rotOffset, Quaternion(), Vector3(1, 1, 0));
    const Matrix4x4 back = Matrix4x4::TRS(-rotOffset, Quaternion(), Vector3(1, 1, 0));
    material->SetMatrix(uvID, to * turn * back);
}

void RotatingTextureHandler::Update() {
    auto* renderer = GetComponent<Engine::MeshRendererComponent>();
    const auto material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 0, Engine::Time::time() * rotateSpeed));
    for (const char* slot : {"_TextureRotation", "_MainRotation", "_DetailRotation"}) material->SetMatrix(slot, turn);
}

}  // namespace Quorvel::Tools
