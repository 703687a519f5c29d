/*
 * Runs a screenshot from capture to file and mail, as routines spread over several frames. Capture
 * fills scrShot and hands a sprite of it to onAfter; the picture then waits there until it is
 * written, written and mailed, or dropped. While busy_ is set, the methods that start a routine
 * return at once, so two captures or saves do not overlap. Saving tells mailing its outcome
 * through lastImagePath, which is empty when nothing was written.
 */
#include "project/Dialogs.h"

#include <filesystem>

#include "io/FileManager.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/render/PictureTexture.h"
#include "platform/render/Sprite.h"
#include "platform/resources/ImageCodec.h"
#include "platform/resources/StorageRoots.h"
#include "project/ScreenshotCamera.h"
#include "project/ScreenshotNames.h"
#include "project/ScreenshotUIManager.h"
#include "platform/ui/Image.h"

namespace Configurator {

namespace fs = std::filesystem;

Dialogs* Dialogs::instance = nullptr;

void Dialogs::OnDestroy() {
    // A newer component may have registered itself since, and its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

void Dialogs::SetScreenshotFolder(const std::string& folder) {
    projectFolder = folder;
    const std::string projects = Quorvel::IO::FileManager::GetFolder("projectElements");
    // With a projects folder "/data/projects" and the name "Villa" this gives
    // "/data/projects/Villa/scr". An empty name or an unresolved projects folder leaves it empty,
    // which DestinationFolder takes as no open project. The folder itself is only created by
    // WriteShot.
    imageDestinationFolder = folder.empty() || projects.empty() ? std::string() : (fs::path(projects) / folder / "scr").string();
    Engine::Log::Info("Screenshot destination folder set to " + imageDestinationFolder);
}

// Both results end with a slash because WriteShot appends the bare file name.
std::string Dialogs::DestinationFolder() const {
    if (!imageDestinationFolder.empty()) return imageDestinationFolder + "/";
    return Engine::StorageRoots::PersistentDataRoot() + "/" + filesSubFolder + "/";
}

void Dialogs::PromptScreenshot() {
    if (busy_) return;
    // Raised before the routine is started, so listeners can prepare the screen ahead of the
    // frames Capture waits for.
    onBefore.Invoke();
    Engine::Log::Info("Launching screengrab");
    StartRoutine(Capture());
}

void Dialogs::SaveScreenshot() {
    // Saving releases scrShot once it is encoded, so a second request for the same capture stops
    // here.
    if (busy_ || !scrShot) return;
    StartRoutine(Saving());
}

void Dialogs::SendScreenshotByMail() {
    if (busy_ || !scrShot) return;
    StartRoutine(SavingAndSending());
}

void Dialogs::CancelScreenshot() {
    scrShot.reset();
    if (ScreenshotUIManager* preview = ScreenshotUIManager::instance) {
        if (Engine::Image* holder = preview->screenshotHolder.Get()) holder->sprite.reset();
    }
    onCancel.Invoke();
}

void Dialogs::ClearUI() {
    Engine::Log::Info("Clearing UI");
    // Without a hideScreens function previousUI keeps its last value, and RestoreToLastUI would
    // show that screen.
    if (hideScreens) previousUI = hideScreens();
}

void Dialogs::RestoreToLastUI() {
    Engine::Log::Info("Restoring " + previousUI);
    if (showScreen) showScreen(previousUI);
}

Engine::Routine Dialogs::Capture() {
    busy_ = true;
    // Gives the changes made by the onBefore listeners a frame to take effect before the camera is
    // altered.
    co_await Engine::NextFrame{};
    ScreenshotCamera* camera = scrCam.Get();
    Engine::Log::Info(std::string("Screenshot camera: ") + (camera ? camera->GetObject()->name : std::string("none")));
    if (camera) camera->ApplyScreenshotCameraParameters();
    co_await Engine::NextFrame{};
    Engine::Log::Info("Grabbing screenshot");
    // The pixels are read once this frame is drawn, with the screenshot camera's parameters
    // already in force.
    co_await Engine::EndOfFrame{};
    Engine::Log::Info("Read screenshot pixels");
    // With no reader wired the picture is empty and ends in the error branch below.
    Engine::Picture screen = readScreen ? readScreen() : Engine::Picture();
    // A screenshot is what the screen shows: opaque.
    for (std::size_t i = 3; i < screen.pixels.size(); i += 4) screen.pixels[i] = 255;
    scrShot = std::make_shared<Engine::Picture>(std::move(screen));
    co_await Engine::NextFrame{};
    // Done before the validity check, so a failed capture also gives the camera its normal
    // parameters back.
    if (camera) camera->RestoreDefaultCameraParameters();
    co_await Engine::NextFrame{};
    // Cleared before onAfter or onError is raised: a listener that saves at once would otherwise
    // be refused.
    busy_ = false;
    if (!scrShot->IsValid()) {
        Engine::Log::Error("Screenshot not taken: the screen could not be read");
        scrShot.reset();
        onError.Invoke("La capture d'écran n'a pas pu être prise.");
        co_return;
    }
    onAfter.Invoke(Engine::SpriteFromPicture(*scrShot, "Screenshot", "Screenshot"));
}

bool Dialogs::WriteShot(const std::string& name, const Engine::EncodedImage& jpeg) {
    const std::string folder = DestinationFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string error = jpeg.error;
    const std::string path = folder + name;
    // The tests run in order, so no file is attempted after a failed encoding or folder creation.
    // The error text starts as the encoder's and is replaced by the writer's, while a folder error
    // takes precedence in the log.
    if (!jpeg.Succeeded() || ec || !Engine::WriteFileAtomic(path, jpeg.bytes, &error)) {
        Engine::Log::Error("Screenshot not kept in " + folder + ": " + (ec ? ec.message() : error));
        onError.Invoke("La capture d'écran n'a pas pu être enregistrée.");
        return false;
    }
    // Set only after the write succeeded, since SavingAndSending reads it as proof that a file
    // exists.
    lastImagePath = path;
    Engine::Log::Info("Screenshot kept: " + path);
    // The desktop's counterpart of the tablet's gallery: the user's pictures folder.
    const std::string pictures = Engine::DesktopServices::Current().PicturesFolder();
    // The copy is optional: its failure is only logged, and onSave is still raised for the file
    // already kept.
    if (!pictures.empty()) {
        const std::string copy = (fs::path(pictures) / name).string();
        if (Engine::CopyFileAtomic(path, copy, &error)) Engine::Log::Info("Screenshot added to the pictures folder: " + copy);
        else Engine::Log::Warning("Screenshot not added to the pictures folder: " + error);
    }
    onSave.Invoke();
    return true;
}

Engine::Routine Dialogs::Saving() {
    busy_ = true;
    // Drops the path of an earlier capture, which would otherwise be mailed if this write failed.
    lastImagePath.clear();
    const std::string name = ScreenshotFileName(imagePrefix, LocalTimeNow());
    const Engine::EncodedImage jpeg = Engine::ImageCodec::EncodeJpeg(*scrShot, Engine::ImageCodec::defaultJpegQuality);
    Engine::Log::Info("imageBytes: " + std::to_string(jpeg.bytes.size()));
    // The encoded bytes are all that is needed from here on, so the raw pixels are freed before
    // the write.
    scrShot.reset();
    co_await Engine::NextFrame{};
    WriteShot(name, jpeg);
    busy_ = false;
}

Engine::Routine Dialogs::SavingAndSending() {
    // Waits for the whole save, its events included, before any mail is composed.
    co_await Saving();
    co_await Engine::NextFrame{};
    if (lastImagePath.empty()) co_return;
    Engine::DesktopServices& desktop = Engine::DesktopServices::Current();
    const std::string error = desktop.ComposeMail(shareMailTitle, {}, lastImagePath);
    // The desktop calls return an error text, so an empty string means success.
    if (error.empty()) co_return;
    Engine::Log::Warning("Screenshot not attached to a mail: " + error);
    // The picture is kept: the user sends it from its folder.
    const std::string folder = fs::path(lastImagePath).parent_path().string();
    const std::string shown = desktop.OpenWithDesktop(folder);
    if (shown.empty()) {
        Engine::Log::Info("Screenshot folder shown: " + folder);
        onNotice.Invoke("Aucune messagerie n'a pu joindre la capture : son dossier est ouvert pour l'envoyer.");
        co_return;
    }
    // In the browser keeping the picture was its download.
    Engine::Log::Warning("Screenshot folder not shown: " + shown);
    onNotice.Invoke("La capture est enregistrée : joignez-la à votre message depuis vos téléchargements ou son dossier.");
}

void Dialogs::SendFileByMail(const std::string& fileName) {
    // The name is relative to the shipped assets. A failure is only logged; neither onError nor
    // onNotice is raised.
    const std::string error =
        Engine::DesktopServices::Current().ComposeMail(sendMarkerMailTitle, {}, Engine::StorageRoots::ShippedAssetsRoot() + "/" + fileName);
    if (!error.empty()) Engine::Log::Warning("File not sent: " + error);
}

void Dialogs::ShowWebView(const std::string& pUrl) {
    const std::string error = Engine::DesktopServices::Current().OpenWithDesktop(pUrl);
    if (!error.empty()) Engine::Log::Warning("Page not shown: " + error);
}

}  // namespace Configurator
