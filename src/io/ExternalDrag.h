#pragma once
// Files dragged onto the app from outside: the notifications a drop sends to its target objects
// (each to the object and everything below it; components that are not receivers ignore them),
// and what a dropped file arrives as.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/resources/Picture.h"

namespace Engine {
class SceneObject;
}

namespace Quorvel::IO {

struct DroppedContent {
    enum class Kind { Image = 0, Text = 1, Bytes = 2 };
    Kind kind = Kind::Bytes;
    std::string fileName;
    Engine::Picture image;
    std::string text;
    std::vector<std::uint8_t> bytes;
};

class ExternalDragReceiver {
public:
    virtual ~ExternalDragReceiver() = default;
    virtual void OnExternalDragOver(const Engine::Vector3& screenPoint) { (void)screenPoint; }
    virtual void OnExternalDragCancel(const std::optional<Engine::Vector3>& screenPoint) { (void)screenPoint; }
    virtual void OnExternalDragFilesToExpect(int count) { (void)count; }
    virtual void OnExternalDragFileName(const std::string& name) { (void)name; }
    virtual void OnExternalDragFileExtension(const std::string& extension) { (void)extension; }
    virtual void OnExternalDragEnd(const DroppedContent& content) { (void)content; }
    virtual void OnExternalDragAllFilesReceived() {}
};

// Calls `notify` on every receiver of the object and of the objects below it.
template <class Notify>
void NotifyReceivers(Engine::SceneObject* object, Notify notify);

}  // namespace Quorvel::IO

#include "platform/core/SceneObject.h"

namespace Quorvel::IO {

template <class Notify>
void NotifyReceivers(Engine::SceneObject* object, Notify notify) {
    if (!object) return;
    for (ExternalDragReceiver* receiver : object->GetComponentsInChildren<ExternalDragReceiver>()) notify(*receiver);
}

}  // namespace Quorvel::IO
