#pragma once
// Files dropped on the desktop window (the window's drop events, through the input): each frame's
// files go to the drop controller as one drop, each read with its size bounded by the
// controller's limit. Only the file's name is passed on.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Quorvel::IO {

class DropOnEngineCtrl;

class DesktopFileDrop : public Engine::ComponentOf<DesktopFileDrop> {
public:
    Engine::Ref<DropOnEngineCtrl> controller;  // this object's when not set

    struct File {
        std::string path;
        Engine::Vector2 screenPoint;
    };
    // One drop of files at once (what Update does with the frame's dropped files).
    void Drop(const std::vector<File>& files);

protected:
    void Update() override;
};

}  // namespace Quorvel::IO
