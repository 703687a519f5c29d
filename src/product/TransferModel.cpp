#include "product/TransferModel.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "product/ChangeConfiguration.h"
#include "product/Product.h"

namespace Configuration {

Engine::SceneObject* TransferModel::Transfer() {
    Engine::SceneObject* target = montage.Get();
    if (!target) {
        Engine::Log::Warning("TransferModel - no montage to put the product under");
        return nullptr;
    }
    ChangeConfiguration* configuration = config ? config.Get() : Engine::FindObjectOfType<ChangeConfiguration>();
    Product* product = configuration ? configuration->ActiveProduct() : nullptr;
    if (!product) {
        Engine::Log::Warning("TransferModel - no active product to copy under " + target->name);
        return nullptr;
    }
    for (const Engine::SceneObject* above = product->GetObject(); above; above = above->GetParent())
        if (above == target) {
            // Clearing the montage would destroy the product itself.
            Engine::Log::Warning("TransferModel - the product " + product->GetObject()->name + " stands under the montage " + target->name);
            return nullptr;
        }
    for (int i = target->GetChildCount() - 1; i >= 0; --i) {
        // Hidden at once: the old copy must not share a frame with the new one.
        target->GetChild(i)->SetActive(false);
        Engine::Destroy(target->GetChild(i));
    }
    Engine::SceneObject* copy = Engine::Instantiate(product->GetObject(), target, false);
    Engine::Log::Info("TransferModel - " + product->GetObject()->name + " copied under " + target->name);
    return copy;
}

}  // namespace Configuration
