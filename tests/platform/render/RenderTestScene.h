#pragma once
// Scene pieces that several render tests draw, built in the current runtime.
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Runtime.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/mesh/MeshHolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererComponent.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderSettings.h"

namespace RenderTest {

// A camera at `position` looking at `lookAt`, clearing to black.
inline Engine::Camera* AddBlackCamera(const Engine::Vector3& position, const Engine::Vector3& lookAt) {
    Engine::SceneObject* object = Engine::CreateObject("Camera");
    object->SetPosition(position);
    object->LookAt(lookAt);
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Engine::Color::Black();
    return camera;
}

// A thin bar tilted 12 degrees before a black camera 4 m away, in full quality with no tone map
// and white ambient light from both sides: its edges are where antialiasing shows.
inline Engine::Camera* TiltedBarScene() {
    using namespace Engine;
    RenderSettings::SetQuality(RenderQuality::Full);
    RenderSettings::toneMapping = false;
    RenderSettings::ambientSkyColor = RenderSettings::ambientGroundColor = Color::White();
    SceneObject* bar = CreateObject("Bar");
    bar->SetRotation(Quaternion::Euler(0, 0, 12));
    bar->AddComponent<MeshHolder>()->SetSharedMesh(Primitives::CreateBox(Vector3(0.3f, 3, 0.3f)));
    auto paint = std::make_shared<Material>("Paint", "Standard");
    paint->SetFloat("_GlossyReflections", 0);
    bar->AddComponent<MeshRendererComponent>()->SetSharedMaterials({paint});
    SceneObject* eye = CreateObject("Camera");
    eye->SetPosition(Vector3(0, 0, -4));
    auto* camera = eye->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    return camera;
}

}  // namespace RenderTest
