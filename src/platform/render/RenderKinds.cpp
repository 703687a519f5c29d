#include "platform/render/RenderKinds.h"

#include "platform/core/ComponentKinds.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRendererComponent.h"

namespace Engine {

void RegisterRenderKinds() {
    constexpr auto kEngine = ComponentKinds::Group::Engine;
    ComponentKinds::Register<MeshRendererComponent>("MeshRendererComponent", kEngine);
    ComponentKinds::Register<Camera>("Camera", kEngine);
    ComponentKinds::Register<Light>("Light", kEngine);
}

}  // namespace Engine
