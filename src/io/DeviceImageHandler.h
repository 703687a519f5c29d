#pragma once
// Photos taken or picked on the device: asks the platform for a camera photo or an album photo
// (DeviceServices), reads the answer's file with its size bounded (PhotoFile) and hands the picture
// on, to a one-shot receiver given with the request or else through the two picked events.
// Picked photos come out at most 2048 pixels on their larger side. Also the check of file names
// for characters a file name must not hold.
#include <functional>
#include <memory>
#include <string>

#include "params/StandardEvents.h"
#include "platform/core/Component.h"
#include "platform/resources/Picture.h"

namespace Engine {
class Sprite;
class Texture2D;
}  // namespace Engine

namespace App {

class DeviceImageHandler : public Engine::ComponentOf<DeviceImageHandler> {
public:
    static constexpr int kPickedPhotoSide = 2048;
    static DeviceImageHandler* instance;
    static constexpr const char* kNameErrorMessage = "Nom de fichier contient un caractère spécial";

    using TextureAction = std::function<void(const std::shared_ptr<Engine::Texture2D>&)>;
    using SpriteAction = std::function<void(const std::shared_ptr<Engine::Sprite>&)>;

    Quorvel::StandardEvents::BasicEvent onCustomPromptForPhoto;  // no operation raises it
    Quorvel::StandardEvents::Texture2DEvent onImagePickedTexture2D;
    Quorvel::StandardEvents::SpriteEvent onImagePickedSprite;
    Quorvel::StandardEvents::StringEvent onImagePickedNameError;
    // Raised with a sentence for the user (naming the file) when no photo came or it cannot be used;
    // the log has the details.
    Quorvel::StandardEvents::StringEvent onImagePickedError;
    TextureAction imageLoadActionTexture;
    SpriteAction imageLoadActionSprite;

    // "camera" asks for a camera photo, anything else for an album photo (the desktop's open
    // dialog). The answer arrives through OnPhotoPicked. A camera can take a second or more to
    // open: its photo is taken beside the frame loop and handed on in a later frame's Update (a
    // second request meanwhile is ignored).
    void PromptForPhoto(const std::string& source);
    void PromptForPhoto(const std::string& source, TextureAction action);
    void PromptForPhoto(const std::string& source, SpriteAction action);
    // Whether a camera photo is being taken (the progress band shows meanwhile).
    static bool TakingCameraPhoto();
    // "cameraImage_" or "albumImage_", the UTC time as HHMMSS, ".jpg".
    static std::string PhotoName(const std::string& source, std::int64_t utcSeconds);

    // Reads a photo file and hands it on as a picked photo. Empty on success, else the message
    // (also logged and raised through onImagePickedError); nothing is handed on then.
    std::string LoadImageFile(const std::string& filePath);
    // A picked photo's file (the platform's answer): as LoadImageFile.
    std::string OnPhotoPicked(const std::string& filePath);
    // Hands a picture on as a picked photo.
    void LaunchImageLoadAction(const Engine::Picture& image, const std::string& name);

    // The first character of `filePath` that a file name must not hold ("" when there is none).
    // Allowed: blank, "-", ".", "/", digits, ":", A-Z, "[", "\", "]", "_", a-z (nothing beyond ASCII;
    // a character beyond ASCII is given whole, as its UTF-8 bytes).
    static std::string GetInvalidCharacters(const std::string& filePath);
    static void TestInvalidCharacters();
    void ShowNameErrorPopup(const std::string& invalidCharacter);
    // The line the two above log: "ok", or "invalid character: " + the character + "(" + code + ")".
    static std::string InvalidCharacterLine(const std::string& invalidCharacter);

    // What the camera's thread and the handler share.
    struct CameraJob;

protected:
    void Awake() override { instance = this; }
    void Update() override;
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    // The photo's file or the camera's error, turned into a picked photo or the user's sentence.
    void FinishCameraPhoto(const std::string& path, const std::string& error);

    std::shared_ptr<CameraJob> cameraJob_;
};

}  // namespace App
