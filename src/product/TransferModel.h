#pragma once
// Puts a copy of the active product under another scene object (`montage`), replacing whatever
// stood there: the product being configured shown a second time, e.g. beside the configurator or
// on a picture being composed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Configuration {

class ChangeConfiguration;

class TransferModel : public Engine::ComponentOf<TransferModel> {
public:
    // The product configuration whose active product is copied (the scene's first when not set).
    Engine::Ref<ChangeConfiguration> config;
    Engine::Ref<Engine::SceneObject> montage;

    // Destroys every child of `montage` and puts a copy of the active product under it, at the
    // product's own local placement; gives the copy (none without a montage or a product, logged).
    Engine::SceneObject* Transfer();
};

}  // namespace Configuration
