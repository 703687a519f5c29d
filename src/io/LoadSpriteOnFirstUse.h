#pragma once
// Shows a picture resource on its object's interface image from start on.
#include <string>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"

class LoadSpriteOnFirstUse : public Engine::ComponentOf<LoadSpriteOnFirstUse> {
public:
    std::string spriteRscPath;
    Quorvel::StandardEvents::StringEvent onPathPop;

    // Raises onPathPop with spriteRscPath.
    void PopUsedRscPath();

protected:
    void Start() override;
};
