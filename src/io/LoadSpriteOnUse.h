#pragma once
// Shows a picture resource on its object's interface image only while the image is active:
// loaded when it becomes active, released when it becomes inactive, so pictures of hidden
// screens take no memory.
#include <string>

#include "platform/core/Component.h"

class LoadSpriteOnUse : public Engine::ComponentOf<LoadSpriteOnUse> {
public:
    static std::string projectPrefix;  // not read

    bool useProjectPrefix = false;
    // Resource path of the picture.
    std::string contentPath;
    // The image takes the picture's own size.
    bool setNativeSize = false;

    // Shows the picture at AddProjectPrefix(contentPath); nothing changes when it shows already.
    void LoadSprite();
    void UnloadSprite();
    // With useProjectPrefix and an application identifier of four or more dot-separated parts,
    // the last part + "/" + path; otherwise the path.
    std::string AddProjectPrefix(const std::string& path) const;
    // A new picture; shown at once while the image is active.
    void SetContentPath(const std::string& path);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
