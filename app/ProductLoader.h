#pragma once
// Loads catalogue products by keyword through the active product (ContentManager), once the
// catalogue connections have settled, one keyword per frame in the order asked. A keyword the
// catalogue does not know shows nothing and says so; a catalogue that cannot be opened shows the
// placeholder gate instead, with an error line.
#include <deque>
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace Engine {
class SceneObject;
}

namespace App {

class ProductLoader : public Engine::ComponentOf<ProductLoader> {
public:
    // Wiring: a product was loaded and is shown; the catalogue cannot be opened.
    std::function<void(Engine::SceneObject& content)> onProductShown;
    std::function<void()> onCatalogueMissing;

    void Load(const std::string& keyword);
    bool IsLoading() const { return !pending_.empty(); }

protected:
    void Update() override;

private:
    std::deque<std::string> pending_;
    int frames_ = 0;
};

}  // namespace App
