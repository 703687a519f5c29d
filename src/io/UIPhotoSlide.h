#pragma once
// A slide show on two stacked interface images: the main one shows the current picture, the
// secondary one on top fades the previous picture out over transitionTime seconds. With the
// slide show on, the next picture comes every changeInterval seconds while the object is active.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

class UIPhotoSlide : public Engine::ComponentOf<UIPhotoSlide> {
public:
    static constexpr const char* appIdPlaceholder = "<appID>/";
    static constexpr const char* nextCallKey = "Next";

    bool loadSpritesFromRscFolder = false;
    // Resource folder of the pictures; "<appID>/" stands for the application id's folder.
    std::string rscFolderPath;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    Engine::Ref<Engine::Image> imageMain;
    Engine::Ref<Engine::Image> imageSec;
    float transitionTime = 1.0f;
    bool enableSlideShow = false;
    float changeInterval = 5.0f;

    int currentID = 0;
    bool isTransitioning = false;

    // Moves currentID one forward or back (wrapping) and gives that picture; none without pictures.
    std::shared_ptr<Engine::Sprite> GetSprite(bool next);
    // Change to the next or previous picture; nothing happens during a change.
    void Next();
    void Previous();

    void RemapReferences(const Engine::CloneMap& map) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Change(bool next);
    Engine::Routine ChangeRoutine(bool next);

    Engine::RoutineHandle change_;
};
