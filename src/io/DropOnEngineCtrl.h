#pragma once
// Files dropped on the app. In the browser the page's script sends the messages below (the files
// count, the Base64 chunks of each file, its drag end); on the desktop the window's drop events
// give each file directly (ReceiveFile). Every file is handed to `targetObject` and to the object
// under the cursor as an image (JPEG and PNG), a text (plain-text extensions) or bytes. A file larger
// than `maxFileSizeInMB` is refused; the dropped file's name is only passed on, never used as a path.
#include <cstdint>
#include <string>
#include <vector>

#include "io/ExternalDrag.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace Quorvel::IO {

class DropOnEngineCtrl : public Engine::ComponentOf<DropOnEngineCtrl> {
public:
    static constexpr const char* kObjectName = "DropOnEngine";  // the object the page's script addresses

    int maxFileSizeInMB = 4;
    std::string maxFileSizeMessage = "File too big";
    std::string dragDropJavaScript;
    std::vector<std::string> plainTextFileExtensions;
    Engine::Ref<Engine::SceneObject> targetObject;
    bool targetObjectUnderCursor = false;
    Engine::Ref<Engine::SceneObject> lastDragTarget;
    std::string base64String;
    int nrOfFilesToExpect = 0;
    int nrOfFilesReceived = 0;

    // The page's messages.
    void ExternalDragOver(const std::string& positionString);
    void ExternalDragCancel(const std::string& dummy);
    void ExternalDragDataChunk(const std::string& base64Chunk);
    void ExternalDroppedFilesCount(int filesCount);
    void ExternalDragEnd(const std::string& positionString);

    // One file of a drop, with its content, at a screen point: as a drag end with that data.
    void ReceiveFile(const std::string& fileName, std::vector<std::uint8_t> content, const Engine::Vector3& screenPoint);
    // A file of the drop that cannot be taken (too large, unreadable): logged and counted, so that
    // the drop still ends.
    void SkipFile(const std::string& reason);

    // "x,y[,pageWidth,pageHeight]" from the page (y from the top) to a screen point (y from the
    // bottom), for a screen of the given size.
    static Engine::Vector3 PageToScreen(const std::string& positionString, float screenWidth, float screenHeight);
    // The extension after the last ".", in small letters ("" without ".").
    static std::string ExtensionOf(const std::string& fileName);
    static std::vector<std::uint8_t> DecodeBase64(const std::string& text, bool* ok = nullptr);
    // The content as it is handed on, by media type and the plain-text extensions.
    DroppedContent ContentOf(const std::string& fileName, const std::string& mediaType, std::vector<std::uint8_t> bytes) const;

protected:
    void Start() override;

private:
    bool fileOverLimit_ = false;  // the file being received passed the size limit
    // Finds the object under the point and moves the drag's notifications to it.
    void TrackObjectUnder(const Engine::Vector3& screenPoint);
    void Deliver(const DroppedContent& content);
    void CountReceived();
};

}  // namespace Quorvel::IO
