#pragma once
// The loading screen: a tutorial picture (the AR one for AR scenes, whose names hold "_AR") while
// the next scene loads in the background, one frame after the screen appears.
#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Quorvel::AR {

class LoadingManager : public Engine::ComponentOf<LoadingManager> {
public:
    static LoadingManager* instance;
    static std::string loadImageName;  // not read
    static std::string sceneToLoad;    // set by the screen manager

    Engine::Ref<Engine::Image> loadImageComponent;
    std::shared_ptr<Engine::Sprite> arTutorial;
    std::shared_ptr<Engine::Sprite> cbTutorial;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadAfterAFrame(std::string scene);
};

}  // namespace Quorvel::AR
