#include "product/ComponentKinds.h"

#include "geometry/GeometryKinds.h"
#include "platform/animation/AnimationKinds.h"
#include "platform/core/ComponentKinds.h"
#include "platform/mesh/MeshKinds.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/render/RenderKinds.h"
#include "product/ConfigurationHelper.h"
#include "product/DefaultFinish.h"
#include "product/ElementHelper.h"
#include "product/ElementProperties.h"
#include "product/OpenworkHandler.h"
#include "product/Product.h"
#include "product/ElementAnimation.h"
#include "product/Rules.h"
#include "product/TemplateComponentBuilders.h"
#include "product/TemplateExtras.h"

namespace Configuration {

void RegisterComponentKinds() {
    using Engine::ComponentKinds;

    Engine::RegisterMeshKinds();
    Engine::RegisterRenderKinds();
    Engine::RegisterPhysicsKinds();
    Engine::RegisterAnimationKinds();
    Quorvel::Tools::RegisterGeometryKinds();

    ComponentKinds::Register<Product>("Product");
    ComponentKinds::Register<ElementHelper>("ElementHelper");
    ComponentKinds::Register<ConfigurationHelper>("ConfigurationHelper");
    ComponentKinds::Register<ElementProperties>("ElementProperties");
    ComponentKinds::Register<DefaultFinish>("DefaultFinish");
    ComponentKinds::Register<TemplateExtras>("TemplateExtras");
    ComponentKinds::Register<Configurator::OpenworkHandler>("OpenworkHandler");
    ComponentKinds::Register<Configurator::Rules>("Rules");
    ComponentKinds::Register<ElementAnimation>("ElementAnimation");

    TemplateComponentBuilders::RegisterBuiltIns();
}

}  // namespace Configuration
