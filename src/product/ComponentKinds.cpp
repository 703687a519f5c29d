#include "product/ComponentKinds.h"

#include "geometry/Assembly.h"
#include "geometry/ComponentOperator.h"
#include "geometry/ComponentRegistry.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRendererComponent.h"
#include "product/ElementHelper.h"
#include "product/ElementProperties.h"
#include "product/OpenworkHandler.h"
#include "product/Product.h"
#include "product/Rules.h"
#include "product/TemplateExtras.h"

namespace Configuration {

void RegisterComponentKinds() {
    using Quorvel::Tools::ComponentRegistry;
    constexpr auto kEngine = ComponentRegistry::KindGroup::Engine;

    ComponentRegistry::Register<Product>("Product");
    ComponentRegistry::Register<ElementHelper>("ElementHelper");
    ComponentRegistry::Register<ElementProperties>("ElementProperties");
    ComponentRegistry::Register<Assembly>("Assembly");
    ComponentRegistry::Register<TemplateExtras>("TemplateExtras");
    ComponentRegistry::Register<Configurator::OpenworkHandler>("OpenworkHandler");
    ComponentRegistry::Register<Configurator::Rules>("Rules");
    ComponentRegistry::Register<Quorvel::Tools::ComponentOperator>("ComponentOperator");

    ComponentRegistry::Register<Engine::MeshHolder>("MeshHolder", kEngine);
    ComponentRegistry::Register<Engine::MeshRendererComponent>("MeshRendererComponent", kEngine);
    ComponentRegistry::Register<Engine::BoxCollider>("BoxCollider", kEngine);
    ComponentRegistry::Register<Engine::MeshCollider>("MeshCollider", kEngine);
    ComponentRegistry::Register<Engine::Animator>("Animator", kEngine);
    ComponentRegistry::Register<Engine::Camera>("Camera", kEngine);
    ComponentRegistry::Register<Engine::Light>("Light", kEngine);
}

}  // namespace Configuration
