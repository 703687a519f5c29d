#include "io/DeviceImageHandler.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "io/PhotoFile.h"
#include "platform/core/Log.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/resources/StorageRoots.h"

namespace App {

namespace {

bool AllowedInFileName(unsigned char c) {
    return c == ' ' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= ':') || (c >= 'A' && c <= 'Z') || c == '[' ||
           c == '\\' || c == ']' || c == '_' || (c >= 'a' && c <= 'z');
}

// The whole UTF-8 character that starts at `at`.
std::string CharacterAt(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    return text.substr(at, std::min(length, text.size() - at));
}

// The code point of a UTF-8 character (its first byte when it is not well formed).
unsigned CodePoint(const std::string& character) {
    if (character.empty()) return 0;
    const auto lead = static_cast<unsigned char>(character[0]);
    if (lead < 0x80 || character.size() == 1) return lead;
    unsigned value = lead & (character.size() == 2 ? 0x1Fu : character.size() == 3 ? 0x0Fu : 0x07u);
    for (std::size_t i = 1; i < character.size(); ++i) value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    return value;
}

}  // namespace

// Owned together by the handler and the camera's thread, so that a photo finishing after the
// handler is gone reaches nothing destroyed.
struct DeviceImageHandler::CameraJob {
    std::mutex mutex;
    bool done = false;
    std::string path;
    std::string error;
};

DeviceImageHandler* DeviceImageHandler::instance = nullptr;

bool DeviceImageHandler::TakingCameraPhoto() { return instance && instance->cameraJob_; }

std::string DeviceImageHandler::PhotoName(const std::string& source, std::int64_t utcSeconds) {
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H%M%S", &utc);
    return std::string(source == "camera" ? "cameraImage_" : "albumImage_") + stamp + ".jpg";
}

void DeviceImageHandler::PromptForPhoto(const std::string& source) {
    const std::string name = PhotoName(source, static_cast<std::int64_t>(std::time(nullptr)));
    Engine::DesktopServices& desktop = Engine::DesktopServices::Current();
    if (source == "camera") {
        if (cameraJob_) {
            Engine::Log::Info("Camera photo: one is already being taken");
            return;
        }
        const std::string folder = Engine::StorageRoots::PersistentDataPath("Photos");
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string path = folder + "/" + name;
#ifdef __EMSCRIPTEN__
        // No threads in the browser build, whose answer comes at once.
        FinishCameraPhoto(path, desktop.TakeCameraPhoto(path));
#else
        auto job = std::make_shared<CameraJob>();
        job->path = path;
        try {
            std::thread([job, services = Engine::DesktopServices::CurrentShared()] {
                std::string error = services->TakeCameraPhoto(job->path);
                std::lock_guard lock(job->mutex);
                job->error = std::move(error);
                job->done = true;
            }).detach();
        } catch (const std::system_error& e) {
            FinishCameraPhoto(path, std::string("no thread for the camera: ") + e.what());
            return;
        }
        cameraJob_ = std::move(job);
        Engine::Log::Info("Camera photo: opening the camera");
#endif
        return;
    }
    const Engine::DialogAnswer answer = desktop.OpenFile("Choisir une photo", {"Compatible Files (*.jpg, *.jpeg, *.png)", {"*.jpg", "*.jpeg", "*.png"}});
    if (!answer.error.empty()) {
        Engine::Log::Warning("No photo picked: " + answer.error);
        onImagePickedError.Invoke("Le choix d'une photo n'est pas disponible sur ce poste.");
        return;
    }
    if (!answer.Chosen()) {
        Engine::Log::Info("albumChooserCancelledEvent");
        return;
    }
    OnPhotoPicked(answer.path);
}

void DeviceImageHandler::Update() {
    if (!cameraJob_) return;
    std::string path, error;
    {
        std::lock_guard lock(cameraJob_->mutex);
        if (!cameraJob_->done) return;
        path = cameraJob_->path;
        error = cameraJob_->error;
    }
    cameraJob_.reset();
    FinishCameraPhoto(path, error);
}

void DeviceImageHandler::FinishCameraPhoto(const std::string& path, const std::string& error) {
    if (!error.empty()) {
        Engine::Log::Warning("Camera photo not taken: " + error);
        onImagePickedError.Invoke(error == "no camera is connected" ? "Aucune caméra n'est branchée." : "La caméra n'a pas donné de photo.");
        return;
    }
    OnPhotoPicked(path);
}

void DeviceImageHandler::PromptForPhoto(const std::string& source, TextureAction action) {
    imageLoadActionTexture = std::move(action);
    imageLoadActionSprite = nullptr;
    PromptForPhoto(source);
}

void DeviceImageHandler::PromptForPhoto(const std::string& source, SpriteAction action) {
    imageLoadActionSprite = std::move(action);
    imageLoadActionTexture = nullptr;
    PromptForPhoto(source);
}

std::string DeviceImageHandler::LoadImageFile(const std::string& filePath) { return OnPhotoPicked(filePath); }

std::string DeviceImageHandler::OnPhotoPicked(const std::string& filePath) {
    Engine::Log::Info("Selected image path: " + filePath);
    const Quorvel::IO::PhotoRead read = Quorvel::IO::PhotoFile::Read(filePath, kPickedPhotoSide);
    if (!read.Succeeded()) {
        Engine::Log::Error(read.error);
        onImagePickedError.Invoke("La photo " + std::filesystem::path(filePath).filename().string() + " ne peut pas être utilisée.");
        return read.error;
    }
    if (read.picture.width != read.fileWidth || read.picture.height != read.fileHeight) {
        Engine::Log::Info("Photo scaled from " + std::to_string(read.fileWidth) + "x" + std::to_string(read.fileHeight) + " to " +
                          std::to_string(read.picture.width) + "x" + std::to_string(read.picture.height));
    }
    const std::uint8_t* first = read.picture.Pixel(0, 0);
    char colour[64];
    std::snprintf(colour, sizeof colour, "RGBA(%.3f, %.3f, %.3f, %.3f)", first[0] / 255.0, first[1] / 255.0, first[2] / 255.0, first[3] / 255.0);
    Engine::Log::Info(std::to_string(read.picture.height) + " > " + colour);
    LaunchImageLoadAction(read.picture, "userPhoto_" + std::filesystem::path(filePath).filename().string());
    return {};
}

void DeviceImageHandler::LaunchImageLoadAction(const Engine::Picture& image, const std::string& name) {
    Engine::Log::Info("LaunchImageLoadAction: " + name);
    const std::shared_ptr<Engine::Texture2D> texture = Engine::TextureFromPicture(image, name);
    if (!texture) return;
    std::shared_ptr<Engine::Sprite> sprite;
    if (imageLoadActionSprite || onImagePickedSprite.GetListenerCount() + onImagePickedSprite.GetPersistentEventCount() > 0) {
        Engine::Log::Info("Creating sprite " + std::to_string(image.width) + ", " + std::to_string(image.height));
        sprite = Engine::Sprite::Create(texture);
        if (sprite) sprite->name = name;
    }
    if (imageLoadActionTexture) {
        TextureAction action = std::move(imageLoadActionTexture);
        imageLoadActionTexture = nullptr;
        action(texture);
    } else if (imageLoadActionSprite) {
        SpriteAction action = std::move(imageLoadActionSprite);
        imageLoadActionSprite = nullptr;
        action(sprite);
    } else {
        onImagePickedTexture2D.Invoke(texture);
        onImagePickedSprite.Invoke(sprite);
    }
}

std::string DeviceImageHandler::GetInvalidCharacters(const std::string& filePath) {
    for (std::size_t i = 0; i < filePath.size(); ++i) {
        if (!AllowedInFileName(static_cast<unsigned char>(filePath[i]))) return CharacterAt(filePath, i);
    }
    return {};
}

std::string DeviceImageHandler::InvalidCharacterLine(const std::string& invalidCharacter) {
    if (invalidCharacter.empty()) return "ok";
    return "invalid character: " + invalidCharacter + "(" + std::to_string(CodePoint(invalidCharacter)) + ")";
}

void DeviceImageHandler::TestInvalidCharacters() {
    Engine::Log::Info(InvalidCharacterLine(GetInvalidCharacters("abcdefghijklmnopqrstuvwxyz/_- .0123456789")));
}

void DeviceImageHandler::ShowNameErrorPopup(const std::string& invalidCharacter) {
    Engine::Log::Info(InvalidCharacterLine(invalidCharacter));
    onImagePickedNameError.Invoke(kNameErrorMessage);
}

}  // namespace App
