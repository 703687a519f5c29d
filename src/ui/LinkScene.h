#pragma once
// While linked, a scene is loaded together with this component's object: loaded beside the open
// ones when the object becomes active, unloaded when it becomes inactive. The scene is named by
// `linkedScene`, or by its number when the name is empty.
#include <string>

#include "platform/core/Component.h"

namespace Configurator {

class LinkScene : public Engine::ComponentOf<LinkScene> {
public:
    bool linked = true;
    std::string linkedScene;
    int linkedSceneIndex = 0;

    void Link() { linked = true; }
    void Unlink() { linked = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Whether this component loaded the scene that is open now (so it unloads only its own).
    bool loadedHere_ = false;
};

}  // namespace Configurator
