/*
 * Takes one waiting keyword per frame and turns it into a shown product. Load only queues; Update
 * waits until the catalogue has settled, then pops a keyword, sets it on the static active product
 * and reports the outcome through the two callbacks or the log.
 */
#include "ProductLoader.h"

#include <exception>

#include "SystemScene.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "product/ContentManager.h"

namespace App {

using Configuration::ContentManager;

void ProductLoader::Load(const std::string& keyword) { pending_.push_back(keyword); }

void ProductLoader::Update() {
    // The connections start copying and opening the catalogue in their first frame.
    if (++frames_ < 3 || pending_.empty() || !SystemScene::CatalogueSettled()) return;
    if (!SystemScene::CatalogueOpen()) {
        pending_.clear();
        Engine::Log::Error(std::string("The catalogue ") + SystemScene::kCatalogueFile + " cannot be opened: showing a placeholder gate");
        if (onCatalogueMissing) onCatalogueMissing();
        return;
    }
    // The keyword leaves the queue before the load is tried, so a failing product is reported once
    // and not tried again every frame.
    const std::string keyword = pending_.front();
    pending_.pop_front();
    if (!ContentManager::activeProduct) return;
    ContentManager::ActiveProduct& product = *ContentManager::activeProduct;
    try {
        product.Set(keyword);
    } catch (const std::exception& error) {
        Engine::Log::Error("Product " + keyword + " not loaded: " + error.what());
        return;
    }
    // Set can return without throwing and still have built nothing, so the result is checked too.
    Engine::SceneObject* content = product.meta.obj.Get();
    if (product.code.objectName.empty() || !content) {
        Engine::Log::Error("Product " + keyword + " not loaded: the catalogue has no template for it");
        return;
    }
    Engine::Log::Info("Product shown: " + keyword);
    if (onProductShown) onProductShown(*content);
}

}  // namespace App
