// Photos brought in: the picked photo brought down to 2048 pixels (never rewriting the user's
// file), the photo chosen in the desktop's open dialog or taken by the camera, a cancelled or
// impossible dialog, damaged and oversized files refused by name, and the characters a file name
// must not hold.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "io/DeviceImageHandler.h"
#include "io/PhotoEventListener.h"
#include "io/PhotoFile.h"
#include "platform/ui/Image.h"
#include "platform/core/Runtime.h"
#include "platform/desktop/FakeDesktopServices.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using App::DeviceImageHandler;

// Writes a JPEG of exactly the given size. Red grows from left to right and blue from top to
// bottom, so the picture is not one flat colour: at width 320, column 160 gets red 160 * 255 / 320
// = 127.
void WritePhoto(const fs::path& path, int width, int height) {
    Engine::Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = picture.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = 120;
            p[2] = static_cast<std::uint8_t>(y * 255 / height);
            p[3] = 255;
        }
    const auto jpeg = Engine::ImageCodec::EncodeJpeg(picture, 80);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the caller reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.bytes.data()), static_cast<std::streamsize>(jpeg.bytes.size()));
}

// Gives each test a runtime, a temporary storage root and a fake desktop, and collects what the
// handler sends through its two events. The desktop services are global, so the destructor takes
// the fake out again before the next test.
class DeviceImageHandlerTest : public testing::Test {
protected:
    DeviceImageHandlerTest() {
        Engine::StorageRoots::SetPersistentDataRoot(temp.Path().string());
        Engine::DesktopServices::SetCurrent(desktop);
        // By now the storage root and the desktop services are set, so the handler never meets the
        // real ones.
        handler = runtime.CreateObject("Photos")->AddComponent<DeviceImageHandler>();
        handler->onImagePickedSprite.AddListener([this](const std::shared_ptr<Engine::Sprite>& sprite) { sprites.push_back(sprite); });
        handler->onImagePickedError.AddListener([this](const std::string& text) { errors.push_back(text); });
    }
    ~DeviceImageHandlerTest() override { Engine::DesktopServices::SetCurrent(nullptr); }

    // The camera's photo is taken beside the frame loop: frames run until it is handed on.
    void StepUntilTheCameraAnswers() {
        // The deadline turns a camera that never answers into a failed test instead of an endless
        // loop.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (DeviceImageHandler::TakingCameraPhoto() && std::chrono::steady_clock::now() < until) {
            runtime.Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(DeviceImageHandler::TakingCameraPhoto()) << "the camera never answered";
    }

    // Members are destroyed in reverse order: the collected sprites go before the runtime, and the
    // folder is removed last.
    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    std::shared_ptr<Engine::FakeDesktopServices> desktop = std::make_shared<Engine::FakeDesktopServices>();
    DeviceImageHandler* handler = nullptr;
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    std::vector<std::string> errors;
};

TEST_F(DeviceImageHandlerTest, PickedPhotosAreBroughtDownTo2048WithoutTouchingTheFile) {
    struct Case { int width; int height; int pickedWidth; int pickedHeight; };
    // The longer side is brought to 2048 and the other follows: 4000 x 3000 gives 3000 * 2048 /
    // 4000 = 1536, and 1500 x 3000 gives 1500 * 2048 / 3000 = 1024. A photo already below the
    // limit is not enlarged.
    const Case cases[] = {{4000, 3000, 2048, 1536}, {1024, 768, 1024, 768}, {1500, 3000, 1024, 2048}};
    for (const Case& c : cases) {
        const fs::path file = temp / ("photo" + std::to_string(c.width) + ".jpg");
        WritePhoto(file, c.width, c.height);
        const auto sizeBefore = fs::file_size(file);
        sprites.clear();
        // An empty text means success; otherwise the result is the error.
        EXPECT_EQ(handler->LoadImageFile(file.string()), "");
        ASSERT_EQ(sprites.size(), 1u);
        ASSERT_TRUE(sprites[0] && sprites[0]->texture);
        EXPECT_EQ(sprites[0]->texture->GetWidth(), c.pickedWidth);
        EXPECT_EQ(sprites[0]->texture->GetHeight(), c.pickedHeight);
        EXPECT_EQ(fs::file_size(file), sizeBefore);
    }
}

TEST_F(DeviceImageHandlerTest, TheOpenDialogsAnswerIsTheAlbumPhotoAndAOneShotReceiverGetsIt) {
    WritePhoto(temp / "jardin.jpg", 320, 240);
    // The fake dialog gives one answer for each prompt. With none left it behaves as if the user
    // had cancelled, which the third prompt relies on.
    desktop->openAnswers = {(temp / "jardin.jpg").string()};
    std::shared_ptr<Engine::Sprite> received;
    // The album path answers before PromptForPhoto returns, so received can be checked without
    // running frames, unlike the camera path.
    handler->PromptForPhoto("album", DeviceImageHandler::SpriteAction([&received](const std::shared_ptr<Engine::Sprite>& s) { received = s; }));
    ASSERT_EQ(desktop->requests.size(), 1u);
    EXPECT_EQ(desktop->requests[0].kind, "open");
    EXPECT_EQ(desktop->requests[0].patterns, (std::vector<std::string>{"*.jpg", "*.jpeg", "*.png"}));
    ASSERT_TRUE(received);
    EXPECT_EQ(received->texture->GetWidth(), 320);
    EXPECT_TRUE(sprites.empty());  // the receiver took it, not the event
    // The receiver was for one answer: the next photo goes out through the event.
    desktop->openAnswers = {(temp / "jardin.jpg").string()};
    handler->PromptForPhoto("album");
    EXPECT_EQ(sprites.size(), 1u);
    // Cancelled: nothing happens.
    handler->PromptForPhoto("album");
    EXPECT_EQ(sprites.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DeviceImageHandlerTest, TheCameraPhotoIsSavedUnderItsNameOrTheMissingCameraSaid) {
    // No cameraPhoto is set on the fake yet, so it acts as a desktop without a camera.
    handler->PromptForPhoto("camera");
    StepUntilTheCameraAnswers();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Aucune caméra n'est branchée.");
    WritePhoto(temp / "shot.jpg", 64, 48);
    desktop->cameraPhoto = (temp / "shot.jpg").string();
    handler->PromptForPhoto("camera");
    StepUntilTheCameraAnswers();
    ASSERT_EQ(sprites.size(), 1u);
    // The detail of the last request is the path where the handler asked the camera to save the
    // photo.
    const std::string taken = desktop->requests.back().detail;
    EXPECT_EQ(fs::path(taken).parent_path(), temp / "Photos");
    // rfind with position 0 tests for a prefix; the rest of the name depends on the time.
    EXPECT_EQ(fs::path(taken).filename().string().rfind("cameraImage_", 0), 0u);
    // The second argument is seconds within the day: 86399 is 23 h 59 min 59 s, written 235959,
    // and 3600 is 010000.
    EXPECT_EQ(DeviceImageHandler::PhotoName("camera", 86399), "cameraImage_235959.jpg");
    EXPECT_EQ(DeviceImageHandler::PhotoName("album", 3600), "albumImage_010000.jpg");
}

// A camera that answers only when the test lets it: the one the frame loop must not wait for.
class SlowCamera : public Engine::FakeDesktopServices {
public:
    std::string TakeCameraPhoto(const std::string& jpegPath) override {
        std::unique_lock lock(mutex);
        // Counted under the lock and before the wait, so a call that is still blocked is counted
        // as well.
        ++calls;
        // The wait gives the mutex back while it sleeps, which lets Release take it. The condition
        // on open also covers a Release that comes before this call, when the notification alone
        // would be lost.
        released.wait(lock, [this] { return open; });
        return answer.empty() ? FakeDesktopServices::TakeCameraPhoto(jpegPath) : answer;
    }
    void Release() {
        std::lock_guard lock(mutex);
        open = true;
        released.notify_all();
    }
    std::mutex mutex;
    std::condition_variable released;
    bool open = false;
    int calls = 0;
    std::string answer;  // an error to give instead of the photo
};

TEST_F(DeviceImageHandlerTest, TheFrameLoopRunsOnWhileTheCameraOpens) {
    WritePhoto(temp / "shot.jpg", 64, 48);
    struct Case {
        std::string answer;
        std::size_t sprites;
        std::string error;
    };
    // The service's own error text is not shown to the user: the handler sends a French sentence
    // in its place.
    const Case cases[] = {
        {"", 1, ""},
        {"the camera gave no picture", 0, "La caméra n'a pas donné de photo."},
    };
    for (const Case& c : cases) {
        // A new camera for each case starts closed and with its call count at zero.
        auto camera = std::make_shared<SlowCamera>();
        camera->cameraPhoto = (temp / "shot.jpg").string();
        camera->answer = c.answer;
        Engine::DesktopServices::SetCurrent(camera);
        sprites.clear();
        errors.clear();
        handler->PromptForPhoto("camera");
        // The prompt has returned while the camera is still held back, so the work must be running
        // on another thread.
        EXPECT_TRUE(DeviceImageHandler::TakingCameraPhoto()) << c.answer;
        for (int frame = 0; frame < 5; ++frame) runtime.Step(1.0f / 60.0f);
        // A second tap while the camera opens asks nothing more.
        handler->PromptForPhoto("camera");
        EXPECT_TRUE(sprites.empty() && errors.empty()) << c.answer;
        EXPECT_TRUE(DeviceImageHandler::TakingCameraPhoto()) << c.answer;
        camera->Release();
        StepUntilTheCameraAnswers();
        EXPECT_EQ(sprites.size(), c.sprites) << c.answer;
        EXPECT_EQ(errors, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error}) << c.answer;
        // The camera's thread writes calls under this mutex, so the test takes it before reading.
        // A count of 1 proves that the second tap never reached the camera.
        std::lock_guard lock(camera->mutex);
        EXPECT_EQ(camera->calls, 1) << c.answer;
    }
}

TEST_F(DeviceImageHandlerTest, AHandlerGoneBeforeTheCameraAnswersIsLeftAlone) {
    auto camera = std::make_shared<SlowCamera>();
    Engine::DesktopServices::SetCurrent(camera);
    handler->PromptForPhoto("camera");
    // The handler disappears while its photo is still pending, and the state of taking a photo
    // ends with it, without waiting for the camera.
    Engine::DestroyImmediate(handler->GetObject());
    EXPECT_FALSE(DeviceImageHandler::TakingCameraPhoto());
    // Drops the global reference to the camera. After this only the test and the camera's thread
    // can hold it, so a use count of 1 means that the thread has let go.
    Engine::DesktopServices::SetCurrent(nullptr);
    // The camera's thread still holds the services and its job; it ends without a handler.
    camera->Release();
    // Waits at most 2000 * 5 ms = 10 s.
    for (int i = 0; i < 2000 && camera.use_count() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(camera.use_count(), 1) << "the camera's thread never ended";
    EXPECT_EQ(camera->calls, 1);
    // One more frame gives a late result the chance to be delivered, which must not happen.
    runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(sprites.empty() && errors.empty());
}

TEST_F(DeviceImageHandlerTest, DamagedAndOversizedPhotosAreRefusedByName) {
    WritePhoto(temp / "good.jpg", 200, 100);
    std::vector<char> bytes(fs::file_size(temp / "good.jpg"));
    std::ifstream(temp / "good.jpg", std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Half of the bytes leaves a valid start whose picture data breaks off.
    std::ofstream(temp / "cut.jpg", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    TestSupport::WriteTextFile(temp / "note.jpg", "not a picture");
    fs::create_directories(temp / "folder.jpg");
    // A frame header announcing 13000 x 13000 pixels: refused before anything is decoded.
    std::vector<char> huge = bytes;
    // Starts at 2, behind the two-byte start marker of a JPEG. FF C0 opens the baseline frame
    // header, with the height at offsets 5 and 6 and the width at 7 and 8, high byte first. 13000
    // is 50 * 256 + 200, so the bytes become 50 and 200. The bound i + 8 keeps the last write
    // inside the buffer.
    for (std::size_t i = 2; i + 8 < huge.size(); ++i) {
        if (static_cast<std::uint8_t>(huge[i]) == 0xFF && static_cast<std::uint8_t>(huge[i + 1]) == 0xC0) {
            huge[i + 5] = huge[i + 7] = static_cast<char>(13000 >> 8);
            huge[i + 6] = huge[i + 8] = static_cast<char>(13000 & 0xFF);
            break;
        }
    }
    std::ofstream(temp / "huge.jpg", std::ios::binary).write(huge.data(), static_cast<std::streamsize>(huge.size()));
    for (const char* name : {"cut.jpg", "note.jpg", "folder.jpg", "missing.jpg", "huge.jpg"}) {
        errors.clear();
        const std::string path = (temp / name).string();
        const std::string error = handler->LoadImageFile(path);
        // The returned error holds the full path, while the event's sentence for the user names
        // the file alone.
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(errors, std::vector<std::string>{std::string("La photo ") + name + " ne peut pas être utilisée."});
    }
    // The size must be the reason given here, not merely damaged data.
    EXPECT_NE(handler->LoadImageFile((temp / "huge.jpg").string()).find("larger than allowed"), std::string::npos);
    EXPECT_TRUE(sprites.empty());
}

TEST_F(DeviceImageHandlerTest, AnAlbumPhotoIsShownAtMost4096PixelsWideAndACancelChangesNothing) {
    WritePhoto(temp / "wide.jpg", 5000, 2000);
    auto* image = runtime.CreateObject("Album photo")->AddComponent<Engine::Image>();
    auto* listener = image->GetObject()->AddComponent<Quorvel::IO::PhotoEventListener>();
    listener->image = Engine::Ref<Engine::Image>(image);
    // Called while the image has no sprite, so a cancel that assigned anything would show.
    listener->AlbumChooserCancelled();
    EXPECT_FALSE(image->sprite);
    EXPECT_EQ(listener->AlbumChooserSucceeded((temp / "wide.jpg").string()), "");
    ASSERT_TRUE(image->sprite && image->sprite->texture);
    EXPECT_EQ(image->sprite->texture->GetWidth(), 4096);
    // The height follows the width: 2000 * 4096 / 5000 = 1638.4, cut to 1638.
    EXPECT_EQ(image->sprite->texture->GetHeight(), 1638);
}

TEST(DeviceImageHandlerNames, TheFirstCharacterAFileNameMustNotHold) {
    struct Case { const char* name; const char* invalid; };
    // Only the first offending character is returned: "Ma photo d'été.jpg" gives the apostrophe,
    // although é follows. An é comes back as a whole character and not as one of its UTF-8 bytes.
    // Colons, backslashes and square brackets are allowed, and an empty name has nothing to
    // refuse.
    const Case cases[] = {{"photo_01.jpg", ""}, {"abcdefghijklmnopqrstuvwxyz/_- .0123456789", ""}, {"C:\\Photos\\[1].PNG", ""},
                          {"Ma photo d'été.jpg", "'"}, {"été.jpg", "é"}, {"a*b", "*"}, {"tab\there", "\t"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(DeviceImageHandler::GetInvalidCharacters(c.name), c.invalid) << c.name;
    EXPECT_EQ(DeviceImageHandler::InvalidCharacterLine(""), "ok");
    // The number is the Unicode code point, 233 for é, not a byte value of its encoding.
    EXPECT_EQ(DeviceImageHandler::InvalidCharacterLine("é"), "invalid character: é(233)");
}

}  // namespace
