#include "product/DynamicConfigParameters.h"

#include "product/ElementHelper.h"
#include "product/Product.h"

namespace Configuration {

void DynamicConfigParameters::UpdateObjects(const Product& product) {
    objects.Clear();
    const Engine::SceneObject* root = product.GetObject();
    if (!root) return;
    for (ElementHelper* helper : root->GetComponentsInChildren<ElementHelper>(false))
        objects.Register(helper->productComponentID, Engine::Ref<Engine::SceneObject>(helper->GetObject()));
}

}  // namespace Configuration
